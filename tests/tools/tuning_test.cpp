// The instrument sounds in tune and levelled: the pitch measure on tones of known pitch, the key tuning
// of the renderer, every piano key under the chords in tune, and the loudness of the sounding part.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "tests/tools/tools_fixtures.h"
#include "tools/instrument_renderer.h"
#include "tools/instrument_tuning.h"
#include "tools/pitch_measure.h"
#include "tools/tone_synthesis.h"
#include "tools/tunes.h"

namespace {

constexpr double Rate = 44100.0;
constexpr double TwoPi = 2.0 * 3.14159265358979323846;

// A tone of five harmonics falling off as 1/h, its pitch swinging by vibratoCents at 5.5 Hz.
Clip harmonicTone(double frequency, double vibratoCents, double seconds) {
  Clip clip(static_cast<size_t>(seconds * Rate));
  double phase = 0.0;
  for (size_t i = 0; i < clip.size(); ++i) {
    double sample = 0.0;
    for (int32_t h = 1; h <= 5; ++h) sample += std::sin(h * phase) / h;
    clip[i] = static_cast<float>(0.3 * sample);
    const double swing = vibratoCents * std::sin(TwoPi * 5.5 * static_cast<double>(i) / Rate);
    phase += TwoPi * frequency * std::pow(2.0, swing / 1200.0) / Rate;
  }
  return clip;
}

TEST(PitchMeasure, TonesOfKnownPitchAcrossTheRange) {
  struct Case {
    const char* what;
    double centsOff;      // the tone's pitch from the tempered one it is measured against
    double vibratoCents;
    bool harmonics;
    double allowed;
  };
  const Case cases[] = {
      {"sine", 0.0, 0.0, false, 0.2},
      {"sine 9 cents sharp", 9.0, 0.0, false, 0.2},
      // Over a period of 21 samples (C7) the fifth harmonic has hardly four samples a turn.
      {"harmonics 30 cents flat", -30.0, 0.0, true, 0.7},
      {"harmonics with a vibrato of 15 cents", 6.0, 15.0, true, 1.0},
  };
  for (const Case& c : cases) {
    for (int32_t noteIndex = 3; noteIndex <= 63; noteIndex += 5) {
      SCOPED_TRACE(std::string(c.what) + ", NoteIndex " + std::to_string(noteIndex));
      const double tempered = noteIndexFrequency(noteIndex);
      const double actual = tempered * std::pow(2.0, c.centsOff / 1200.0);
      const Clip clip = c.harmonics || c.vibratoCents != 0.0 ? harmonicTone(actual, c.vibratoCents, 1.8)
                                                             : sineTone(actual, 1.8, 0.5);
      const double measured = measureHeldPitch(clip, tempered, 0.3, 1.75);
      ASSERT_GT(measured, 0.0);
      EXPECT_NEAR(centsBetween(measured, tempered), c.centsOff, c.allowed);
    }
  }
}

TEST(PitchMeasure, NoiseAndSilenceHaveNoPitch) {
  EXPECT_EQ(measureHeldPitch(whiteNoise(1.8, 0.5, 7), 440.0, 0.3, 1.75), 0.0);
  EXPECT_EQ(measureHeldPitch(silence(1.8), 440.0, 0.3, 1.75), 0.0);
}

class Instruments : public ::testing::Test {
 protected:
  void SetUp() override { openInstrumentRenderer(renderer); }
  void TearDown() override { closeInstrumentRenderer(renderer); }
  InstrumentRenderer renderer;
};

double heldCents(const Clip& clip, int32_t key) {
  const double tempered = noteIndexFrequency(key - MidiKeyOfNoteIndexZero);
  const double pitch = tools_fixtures::heldPitch(clip, tempered, 0.3, 1.75);
  return pitch > 0.0 ? tools_fixtures::cents(pitch, tempered) : 1e9;
}

// A detuned key sounds that much higher, up to FluidSynth's whole cents (on the organ, whose tone holds
// still: the flute's recorded vibrato would play faster or slower with the key).
TEST_F(Instruments, ADetuneMovesItsKeyByItsCents) {
  constexpr int32_t A4Key = 69;
  auto render = [&](double detune) {
    return renderPerformance(renderer, {{MelodyChannel, ChurchOrgan}}, {{0.0, 1.8, MelodyChannel, A4Key, 100, detune}},
                             1.9);
  };
  const double plain = heldCents(render(0.0), A4Key);
  EXPECT_NEAR(heldCents(render(30.0), A4Key) - plain, 30.0, 1.0);
  EXPECT_NEAR(heldCents(render(-12.5), A4Key) - plain, -12.5, 1.0);
}

// The notes of the note files are checked in the generated folder; the piano keys under the chords are
// checked here, one by one, as the chords play them.
TEST_F(Instruments, EveryPianoKeyOfTheChordsIsInTune) {
  std::set<std::pair<int32_t, int32_t>> strokes;  // key, velocity
  for (int32_t root = 0; root < ChordRootCount; ++root)
    for (int32_t type = 0; type < ChordTypeCount; ++type)
      for (const NoteEvent& event : chordEvents(root, type, 1.0)) strokes.insert({event.key, event.velocity});
  for (const auto& [key, velocity] : strokes) {
    SCOPED_TRACE("key " + std::to_string(key));
    const double detune = keyDetune(renderer, {AcousticGrandPiano, key, velocity});
    const Clip clip = renderPerformance(renderer, {{MelodyChannel, AcousticGrandPiano}},
                                        {{0.0, 1.8, MelodyChannel, key, velocity, detune}}, 1.9);
    EXPECT_LE(std::fabs(heldCents(clip, key)), tools_fixtures::AllowedNoteCents);
  }
}

// --- loudness --------------------------------------------------------------------------------------
TEST(Loudness, ASineIsItsRootMeanSquareWhateverItsAttackAndTail) {
  Clip clip = sineTone(440.0, 2.0, 0.5);
  EXPECT_NEAR(soundingLoudness(clip, 2.0), 0.5 / std::sqrt(2.0), 1e-3);
  // A slow rise and a long quiet tail are not the sounding part.
  Clip shaped = silence(0.3);
  const Clip body = sineTone(440.0, 1.5, 0.5);
  mixInto(shaped, body, shaped.size(), 1.0);
  const Clip tail = sineTone(440.0, 1.0, 0.05);
  mixInto(shaped, tail, shaped.size(), 1.0);
  for (size_t i = 0; i < static_cast<size_t>(0.3 * Rate); ++i) shaped[i] = static_cast<float>(0.02 * std::sin(i * 0.1));
  EXPECT_NEAR(soundingLoudness(shaped, 2.8), 0.5 / std::sqrt(2.0), 0.01);
}

TEST(Loudness, ClipsComeOutEquallyLoudUnlessTheyWouldClip) {
  Clip quiet = sineTone(220.0, 1.0, 0.05);
  Clip loud = sineTone(880.0, 1.0, 0.9);
  normaliseLoudness(quiet, 0.2, 1.0, 0.98);
  normaliseLoudness(loud, 0.2, 1.0, 0.98);
  EXPECT_NEAR(soundingLoudness(quiet, 1.0), 0.2, 1e-3);
  EXPECT_NEAR(soundingLoudness(loud, 1.0), 0.2, 1e-3);
  // A spike that would pass the ceiling holds the clip under it.
  Clip spiky = sineTone(440.0, 1.0, 0.1);
  spiky[1000] = 0.9f;
  normaliseLoudness(spiky, 0.2, 1.0, 0.98);
  EXPECT_NEAR(*std::max_element(spiky.begin(), spiky.end()), 0.98f, 1e-4);
  Clip silent = silence(1.0);
  normaliseLoudness(silent, 0.2, 1.0, 0.98);
  EXPECT_EQ(*std::max_element(silent.begin(), silent.end()), 0.0f);
}

}  // namespace
