// The generator's speech: flite's cmu_us_slt voice, the same samples for a text whatever was spoken before it,
// a pace that follows the duration stretch, and narration clips hastened only where their slot needs it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tools/intro_sounds.h"
#include "tools/narration.h"
#include "tools/speech.h"

namespace {
constexpr const char* Sentence = "Let me give you an overview of the Pelmora Test.";
constexpr const char* Other = "The distance in half steps is what you hear.";

double seconds(const Clip& clip, int32_t rate) { return static_cast<double>(clip.size()) / rate; }

class Speech : public testing::Test {
 protected:
  static void SetUpTestSuite() { openSpeech(); }
};

// flite's noise comes from rand(): a text spoken after another must not take up where that one left off.
TEST_F(Speech, ATextComesOutTheSameWhateverWasSpokenBefore) {
  for (SpeakerVoice voice : {SpeakerVoice::Teacher, SpeakerVoice::Counter}) {
    const Clip first = speakTextAtSpeechRate(Sentence, voice);
    speakTextAtSpeechRate(Other, voice);
    EXPECT_EQ(speakTextAtSpeechRate(Sentence, voice), first);
    const Clip fast = speakText("seven", voice);
    speakText(Other, voice);
    EXPECT_EQ(speakText("seven", voice), fast);
  }
}

// The narration is paced through the duration stretch: a clip's length follows it.
TEST_F(Speech, TheDurationStretchPacesTheVoice) {
  const double own = seconds(speakTextAtSpeechRate(Sentence, SpeakerVoice::Teacher), SpeechRate);
  EXPECT_GT(own, 1.5);
  for (double stretch : {0.625, 0.8, 1.25}) {
    SCOPED_TRACE(stretch);
    const double paced = seconds(speakTextAtSpeechRate(Sentence, SpeakerVoice::Teacher, stretch), SpeechRate);
    EXPECT_NEAR(paced / own, stretch, 0.05);
  }
  // The counts are quicker than the teacher, and the clip rate changes the samples, not the length.
  const double counted = seconds(speakText(Sentence, SpeakerVoice::Counter), SampleRate);
  EXPECT_LT(counted, own * 0.85);
  EXPECT_NEAR(seconds(speakText(Sentence, SpeakerVoice::Teacher), SampleRate), own, 0.001);
}

// The voice's last sound falls to silence within the clip's last SpeechEndFadeSeconds: no clip stops while the
// voice still sounds.
TEST_F(Speech, AClipEndsInAFadeToSilence) {
  for (const char* text : {Sentence, "seven", "Fantastic"}) {
    SCOPED_TRACE(text);
    const Clip clip = speakTextAtSpeechRate(text, SpeakerVoice::Teacher);
    const size_t fade = static_cast<size_t>(std::lround(SpeechEndFadeSeconds * SpeechRate));
    ASSERT_GT(clip.size(), 4 * fade);
    EXPECT_EQ(clip.back(), 0.0f);
    // The envelope of the last fade's quarters falls, and the last quarter is silent to the ear.
    double previous = 1.0;
    for (size_t quarter = 0; quarter < 4; ++quarter) {
      double peak = 0.0;
      for (size_t i = clip.size() - fade + quarter * fade / 4; i < clip.size() - fade + (quarter + 1) * fade / 4; ++i)
        peak = std::max(peak, static_cast<double>(std::fabs(clip[i])));
      EXPECT_LE(peak, previous);
      previous = peak;
    }
    EXPECT_LT(previous, 0.001);
  }
}

// A narration clip keeps the voice's own pace where it fits its slot, and is hastened only as much as the slot
// needs where it would not (at most 1.6 times).
TEST_F(Speech, ANarrationClipIsHastenedOnlyAsMuchAsItsSlotNeeds) {
  const int32_t clips[] = {4, 13, 23, 63, 114};  // 114 outlasts its slot at the voice's own pace
  bool hastened = false;
  for (const int32_t c : clips) {
    SCOPED_TRACE(c);
    const NarrationLine* line = narrationLineOf(c);
    ASSERT_NE(line, nullptr);
    const double own = seconds(speakTextAtSpeechRate(spokenText(line->text), SpeakerVoice::Teacher), SpeechRate);
    const Clip clip = narrationClip(c);
    const double spoken = seconds(clip, SpeechRate);
    const double slot = framesToSeconds(line->slotFrames) - 0.1;
    EXPECT_TRUE(narrationFitsSlot(c, clip));
    if (own <= slot) {
      EXPECT_DOUBLE_EQ(spoken, own);
    } else {
      hastened = true;
      EXPECT_LE(spoken, slot);
      EXPECT_GT(spoken, slot * 0.9);  // no faster than the slot needs
      EXPECT_GE(spoken, own / 1.6 - 0.05);
    }
  }
  EXPECT_TRUE(hastened);
}
}  // namespace
