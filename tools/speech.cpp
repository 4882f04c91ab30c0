// flite behind the generator's speech: the cmu_us_slt voice, registered once, its features set per text.
#include "tools/speech.h"

#include <flite/flite.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tools/generation_failure.h"

extern "C" cst_voice* register_cmu_us_slt(const char* voxdir);

namespace {
constexpr double FullScale16 = 32767.0;  // as the resampler reads the samples
// Every text starts from this state of rand(), which flite's excitation noise comes from.
constexpr unsigned SpeechNoiseSeed = 20070501;

struct VoiceSettings {
  SpeakerVoice voice;
  double durationStretch;  // of the voice's own pace: below 1 faster
  double pitchShift;       // times the voice's own mean pitch
};
constexpr VoiceSettings VoiceTable[] = {
    {SpeakerVoice::Counter, 0.75, 0.9},  // counts: quicker and lower than the teacher
    {SpeakerVoice::Teacher, 1.0, 1.0},   // feedback and narration
};

cst_voice* Voice = nullptr;

const VoiceSettings& settingsOf(SpeakerVoice voice) {
  for (const VoiceSettings& settings : VoiceTable)
    if (settings.voice == voice) return settings;
  failGeneration("speakText", "unknown voice");
}

// Samples quieter than this before and after the voice are the synthesiser's silence.
constexpr double SilenceThreshold = 0.004;

// The synthesiser's samples for the text, at SpeechRate.
std::vector<int16_t> synthesise(const std::string& text, SpeakerVoice voice, double durationStretch) {
  if (Voice == nullptr) failGeneration("speakText", "speech is not open");
  const VoiceSettings& settings = settingsOf(voice);
  feat_set_float(Voice->features, "duration_stretch",
                 static_cast<float>(durationStretch > 0.0 ? durationStretch : settings.durationStretch));
  feat_set_float(Voice->features, "f0_shift", static_cast<float>(settings.pitchShift));
  std::srand(SpeechNoiseSeed);
  cst_wave* wave = flite_text_to_wave(text.c_str(), Voice);
  if (wave == nullptr) failGeneration("speakText", "flite refused \"" + text + "\"");
  if (wave->sample_rate != SpeechRate || wave->num_channels != 1)
    failGeneration("speakText", "flite spoke at " + std::to_string(wave->sample_rate) + " Hz, not 16,000 Hz mono");
  std::vector<int16_t> samples(wave->samples, wave->samples + wave->num_samples);
  delete_wave(wave);
  return samples;
}

// The voice from its first to its last sample above the silence and SpeechEndFadeSeconds of what the
// synthesiser gave after it, faded out over those last SpeechEndFadeSeconds; a voice the synthesiser ended
// without a pause fades over its own last samples.
void trimAndFadeOut(Clip& clip, int32_t rate, const std::string& text) {
  size_t first = 0;
  while (first < clip.size() && std::fabs(clip[first]) < SilenceThreshold) ++first;
  size_t end = clip.size();
  while (end > first && std::fabs(clip[end - 1]) < SilenceThreshold) --end;
  if (end == first) failGeneration("speakText", "flite said nothing for \"" + text + "\"");
  end = std::min(clip.size(), end + static_cast<size_t>(std::lround(SpeechEndFadeSeconds * rate)));
  clip = Clip(clip.begin() + static_cast<std::ptrdiff_t>(first), clip.begin() + static_cast<std::ptrdiff_t>(end));
  applyFades(clip, 0.0, SpeechEndFadeSeconds, rate);
}
}  // namespace

void openSpeech() {
  if (Voice != nullptr) return;
  flite_init();
  Voice = register_cmu_us_slt(nullptr);
  if (Voice == nullptr) failGeneration("flite's voice cmu_us_slt is missing (Debian package flite1-dev)");
}

double durationStretchOf(SpeakerVoice voice) { return settingsOf(voice).durationStretch; }

Clip speakText(const std::string& text, SpeakerVoice voice, double durationStretch) {
  Clip clip = resampleSpeech(synthesise(text, voice, durationStretch), SpeechRate);
  trimAndFadeOut(clip, SampleRate, text);
  return clip;
}

Clip speakTextAtSpeechRate(const std::string& text, SpeakerVoice voice, double durationStretch) {
  const std::vector<int16_t> samples = synthesise(text, voice, durationStretch);
  Clip clip(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) clip[i] = static_cast<float>(samples[i] / FullScale16);
  trimAndFadeOut(clip, SpeechRate, text);
  return clip;
}
