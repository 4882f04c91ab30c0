// espeak-ng behind the generator's speech: words collected through the synthesis callback.
#include "tools/speech.h"

#include <espeak-ng/speak_lib.h>

#include <cmath>
#include <cstdlib>

#include "tools/generation_failure.h"

namespace {
constexpr char SpeechLanguage[] = "en-us";
constexpr double FullScale16 = 32767.0;  // as the upsampler reads the samples

struct VoiceSettings {
  SpeakerVoice voice;
  int32_t wordsPerMinute;
  int32_t pitch;       // espeak-ng's 0..100
  int32_t pitchRange;  // espeak-ng's 0..100
};
constexpr VoiceSettings VoiceTable[] = {
    {SpeakerVoice::Counter, 200, 45, 40},  // counts
    {SpeakerVoice::Teacher, 150, 72, 80},  // feedback and narration
};

std::vector<int16_t> SpokenSamples;
bool SpeechOpen = false;

int collectSamples(short* samples, int count, espeak_EVENT*) {
  if (samples != nullptr && count > 0) SpokenSamples.insert(SpokenSamples.end(), samples, samples + count);
  return 0;
}

const VoiceSettings& settingsOf(SpeakerVoice voice) {
  for (const VoiceSettings& settings : VoiceTable)
    if (settings.voice == voice) return settings;
  failGeneration("speakText", "unknown voice");
}

// Leading and trailing samples quieter than this are the synthesiser's silence.
constexpr double SilenceThreshold = 0.004;

// The synthesiser's samples for the text, at SpeechRate.
const std::vector<int16_t>& synthesise(const std::string& text, SpeakerVoice voice, int32_t wordsPerMinute) {
  if (!SpeechOpen) failGeneration("speakText", "speech is not open");
  const VoiceSettings& settings = settingsOf(voice);
  espeak_SetParameter(espeakRATE, wordsPerMinute > 0 ? wordsPerMinute : settings.wordsPerMinute, 0);
  espeak_SetParameter(espeakPITCH, settings.pitch, 0);
  espeak_SetParameter(espeakRANGE, settings.pitchRange, 0);
  SpokenSamples.clear();
  if (espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr) != EE_OK)
    failGeneration("speakText", "espeak-ng refused \"" + text + "\"");
  return SpokenSamples;
}

void trimSilence(Clip& clip) {
  size_t first = 0;
  while (first < clip.size() && std::fabs(clip[first]) < SilenceThreshold) ++first;
  size_t end = clip.size();
  while (end > first && std::fabs(clip[end - 1]) < SilenceThreshold) --end;
  clip = Clip(clip.begin() + static_cast<std::ptrdiff_t>(first), clip.begin() + static_cast<std::ptrdiff_t>(end));
}
}  // namespace

void openSpeech() {
  if (SpeechOpen) return;
  const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate != SpeechRate) failGeneration("openSpeech", "espeak-ng did not start at 22,050 Hz");
  espeak_SetSynthCallback(collectSamples);
  if (espeak_SetVoiceByName(SpeechLanguage) != EE_OK) failGeneration("openSpeech", "no English voice");
  SpeechOpen = true;
}

int32_t wordsPerMinuteOf(SpeakerVoice voice) { return settingsOf(voice).wordsPerMinute; }

Clip speakText(const std::string& text, SpeakerVoice voice, int32_t wordsPerMinute) {
  Clip clip = upsampleSpeech(synthesise(text, voice, wordsPerMinute));
  trimSilence(clip);
  if (clip.empty()) failGeneration("speakText", "espeak-ng said nothing for \"" + text + "\"");
  return clip;
}

Clip speakTextAtSpeechRate(const std::string& text, SpeakerVoice voice, int32_t wordsPerMinute) {
  const std::vector<int16_t>& samples = synthesise(text, voice, wordsPerMinute);
  Clip clip(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) clip[i] = static_cast<float>(samples[i] / FullScale16);
  trimSilence(clip);
  if (clip.empty()) failGeneration("speakText", "espeak-ng said nothing for \"" + text + "\"");
  return clip;
}
