// The pitch analysis beside aubio's YIN (window 4096, hop 2048, its default tolerance): on synthetic voices (five
// vowels, 82..740 Hz, with jitter and breath noise) and on the recorded voice and choir patches of the General MIDI
// SoundFont that the data generator uses, rendered by FluidSynth over E2..G5. The program's side runs through
// pelmora-pitch, as anyone tuning the detector would. Per set and detector: the median and the worst cents error of
// the windows with a pitch that is not an octave off, the share of those an octave or more off (600 cents or more),
// and the share without a pitch. Goal: no worse than YIN on any set.
#include <aubio/aubio.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/singing/signals.h"
#include "tools/instrument_renderer.h"
#include "tools/tone_synthesis.h"
#include "tools/wav_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t Block = 2048;
constexpr int32_t Window = 4096;
constexpr double OctaveErrorCents = 600.0;

// A take and the true frequency of every block whose window lies inside a steady note.
struct TestSet {
  std::string name;
  std::vector<int16_t> samples;
  std::vector<std::pair<int32_t, double>> truths;  // block, Hz
};

void appendSilence(TestSet& set, int32_t count) { set.samples.insert(set.samples.end(), count, 0); }

// The blocks whose windows lie within [from, to) of the take.
template <typename Truth>
void addTruths(TestSet& set, int32_t from, int32_t to, Truth truthOf) {
  for (int32_t b = (from + Block - 1) / Block; b * Block + Window <= to; ++b) set.truths.push_back({b, truthOf(b * Block)});
}

TestSet syntheticVoices() {
  TestSet set{"synthetic voices", {}, {}};
  for (int32_t k = 0; k <= 37; ++k) {
    for (size_t v = 0; v < std::size(signals::Vowels); ++v) {
      const double f = 82.407 * std::pow(2.0, k / 12.0);
      const signals::Voice voice = signals::syntheticVoice(f, signals::Vowels[v], 44100, 5000 + 10 * k + v);
      const int32_t start = static_cast<int32_t>(set.samples.size());
      set.samples.insert(set.samples.end(), voice.samples.begin(), voice.samples.end());
      addTruths(set, start, start + 44100, [&](int32_t at) { return voice.meanFrequency(at - start, at - start + Window); });
      appendSilence(set, 11025);
    }
  }
  return set;
}

// One General MIDI program sung over MIDI keys 40..79, 1.5 s a note, 0.5 s apart.
TestSet soundFontVoice(const char* name, int32_t program) {
  constexpr double NoteSeconds = 1.5, StepSeconds = 2.0, SettleSeconds = 0.25;
  std::vector<NoteEvent> events;
  std::vector<double> frequencies;
  for (int32_t key = 40; key <= 79; ++key) {
    events.push_back({(key - 40) * StepSeconds, NoteSeconds, 0, key, 100});
    frequencies.push_back(440.0 * std::pow(2.0, (key - 69) / 12.0));
  }
  InstrumentRenderer renderer;
  openInstrumentRenderer(renderer);
  Clip clip = renderPerformance(renderer, {{0, program}}, events, events.size() * StepSeconds + 1.0);
  closeInstrumentRenderer(renderer);
  normalisePeak(clip, 0.6);
  TestSet set{name, toPcm16(clip), {}};
  for (size_t n = 0; n < events.size(); ++n) {
    const int32_t from = secondsToSamples(events[n].startSeconds + SettleSeconds);
    const int32_t to = secondsToSamples(events[n].startSeconds + NoteSeconds);
    addTruths(set, from, to, [&](int32_t) { return frequencies[n]; });
  }
  return set;
}

// Block by block through the pitch command, 0 for no pitch.
std::vector<double> pelmoraPitch(const TestSet& set) {
  const fs::path wav = fs::temp_directory_path() / ("pelmora-pitch-bench-" + std::to_string(getpid()) + ".wav");
  const std::vector<uint8_t> bytes = encodeWav(set.samples, 44100);
  std::ofstream(wav, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::vector<double> frequencies;
  FILE* out = popen((std::string(PELMORA_PITCH_COMMAND) + " '" + wav.string() + "'").c_str(), "r");
  int block, time, peak;
  double frequency;
  while (out != nullptr && std::fscanf(out, "%d %d %lf %d", &block, &time, &frequency, &peak) == 4) frequencies.push_back(frequency);
  if (out == nullptr || pclose(out) != 0) std::fprintf(stderr, "pelmora-pitch failed on %s\n", set.name.c_str());
  fs::remove(wav);
  return frequencies;
}

// Block by block through YIN: the result of the hop that completes block b's window, 0 for no pitch.
std::vector<double> aubioYin(const TestSet& set) {
  aubio_pitch_t* pitch = new_aubio_pitch("yin", Window, Block, 44100);
  aubio_pitch_set_unit(pitch, "Hz");
  fvec_t* hop = new_fvec(Block);
  fvec_t* result = new_fvec(1);
  std::vector<double> perHop;
  for (size_t at = 0; at + Block <= set.samples.size(); at += Block) {
    for (int32_t i = 0; i < Block; ++i) hop->data[i] = set.samples[at + i] / 32768.0f;
    aubio_pitch_do(pitch, hop, result);
    perHop.push_back(result->data[0]);
  }
  del_fvec(result);
  del_fvec(hop);
  del_aubio_pitch(pitch);
  // The hop after block b completes the window that starts at block b.
  return std::vector<double>(perHop.begin() + 1, perHop.end());
}

struct Figures {
  int32_t windows = 0, pitched = 0, octaveErrors = 0;
  double median = 0.0, worst = 0.0;
};

Figures figuresOf(const TestSet& set, const std::vector<double>& frequencies) {
  Figures figures;
  std::vector<double> errors;
  for (const auto& [block, truth] : set.truths) {
    figures.windows += 1;
    const double f = block < static_cast<int32_t>(frequencies.size()) ? frequencies[block] : 0.0;
    if (f <= 0.0) continue;
    figures.pitched += 1;
    const double cents = std::abs(signals::centsBetween(truth, f));
    if (cents >= OctaveErrorCents) {
      figures.octaveErrors += 1;
    } else {
      errors.push_back(cents);
    }
  }
  if (!errors.empty()) {
    std::sort(errors.begin(), errors.end());
    figures.median = errors[errors.size() / 2];
    figures.worst = errors.back();
  }
  return figures;
}

void report(const TestSet& set, const char* detector, const Figures& f) {
  std::printf("%-22s %-14s %7d %9.2f %9.2f %10.2f %%  %8.2f %%\n", set.name.c_str(), detector, f.windows, f.median, f.worst,
              100.0 * f.octaveErrors / std::max(f.pitched, 1), 100.0 * (f.windows - f.pitched) / std::max(f.windows, 1));
}

}  // namespace

int main() {
  if (findGeneralMidiSoundFont().empty()) std::printf("no General MIDI SoundFont: only the synthetic voices\n");
  std::printf("%-22s %-14s %7s %9s %9s %12s  %10s\n", "set", "detector", "windows", "median", "worst", "octave errs",
              "no pitch");
  std::vector<TestSet> sets;
  sets.push_back(syntheticVoices());
  if (!findGeneralMidiSoundFont().empty()) {
    sets.push_back(soundFontVoice("GM 52 Choir Aahs", 52));
    sets.push_back(soundFontVoice("GM 53 Voice Oohs", 53));
  }
  for (const TestSet& set : sets) {
    report(set, "pelmora-pitch", figuresOf(set, pelmoraPitch(set)));
    report(set, "aubio yin", figuresOf(set, aubioYin(set)));
  }
  std::printf("(cents: median and worst of the windows with a pitch that is not an octave off)\n");
  return 0;
}
