// FluidSynth behind the generator's instruments: fixed rate, one core, float output (FluidSynth's
// 16-bit output adds dither noise of its own), a fresh synthesiser per performance.
#include "tools/instrument_renderer.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "shell/globals.h"
#include "tools/generation_failure.h"

namespace {
// Where Debian's General MIDI SoundFont packages put their files, the preferred one first.
constexpr const char* SoundFontCandidates[] = {
    "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf2/default-GM.sf2",
};
// Moderate room: the dry samples get some air.
constexpr double ReverbRoomSize = 0.3;
constexpr double ReverbLevel = 0.25;
constexpr double SynthGain = 0.5;
constexpr int32_t RenderChunkSamples = 1024;

// FluidSynth keeps the samples of a loaded SoundFont in a cache of its own, shared by every synthesiser
// that loads the same file; loading into it and releasing from it on several threads at once is not
// safe ("Trying to free sample data not found in cache"). After the first load the others take the
// cached samples in a tenth of a second, so loading one at a time costs little.
std::mutex SoundFontCacheLock;

std::once_flag QuietLogOnce;
void quietLog(int, const char*, void*) {}

void renderSamples(fluid_synth_t* synth, int32_t count, std::vector<float>& left, std::vector<float>& right) {
  const size_t start = left.size();
  left.resize(start + count);
  right.resize(start + count);
  int32_t done = 0;
  while (done < count) {
    const int32_t chunk = std::min(RenderChunkSamples, count - done);
    if (fluid_synth_write_float(synth, chunk, left.data() + start + done, 0, 1, right.data() + start + done, 0, 1) !=
        FLUID_OK)
      failGeneration("renderPerformance", "FluidSynth did not render");
    done += chunk;
  }
}

struct MidiMoment {
  int32_t sample;
  bool on;
  int32_t channel;
  int32_t key;
  int32_t velocity;
};

constexpr int32_t MidiChannelCount = 16;
constexpr int32_t MidiKeyCount = 128;
constexpr double CentsPerKey = 100.0;
constexpr int32_t TuningBank = 0;  // the channel's tuning is program "channel" of this bank

// Gives every channel whose events detune a key a key tuning: the keys' tempered pitches, moved by
// the events' detunes.
void tuneChannels(fluid_synth_t* synth, const std::vector<NoteEvent>& events) {
  for (int32_t channel = 0; channel < MidiChannelCount; ++channel) {
    double pitches[MidiKeyCount];
    bool detuned = false;
    for (int32_t key = 0; key < MidiKeyCount; ++key) pitches[key] = key * CentsPerKey;
    for (const NoteEvent& event : events) {
      if (event.channel != channel || event.detuneCents == 0.0) continue;
      if (event.key < 0 || event.key >= MidiKeyCount) failGeneration("renderPerformance", "no such MIDI key");
      const double pitch = event.key * CentsPerKey + event.detuneCents;
      if (pitches[event.key] != event.key * CentsPerKey && pitches[event.key] != pitch)
        failGeneration("renderPerformance", "one key detuned two ways on one channel");
      pitches[event.key] = pitch;
      detuned = true;
    }
    if (!detuned) continue;
    if (fluid_synth_activate_key_tuning(synth, TuningBank, channel, "detuned keys", pitches, 0) != FLUID_OK ||
        fluid_synth_activate_tuning(synth, channel, TuningBank, channel, 0) != FLUID_OK)
      failGeneration("renderPerformance", "FluidSynth refused a key tuning");
  }
}

std::vector<MidiMoment> momentsOf(const std::vector<NoteEvent>& events) {
  std::vector<MidiMoment> moments;
  for (const NoteEvent& event : events) {
    moments.push_back({secondsToSamples(event.startSeconds), true, event.channel, event.key, event.velocity});
    moments.push_back({secondsToSamples(event.startSeconds + event.lengthSeconds), false, event.channel, event.key, 0});
  }
  // Offs before ons at the same sample, so that a repeated key sounds again.
  std::stable_sort(moments.begin(), moments.end(), [](const MidiMoment& a, const MidiMoment& b) {
    return a.sample != b.sample ? a.sample < b.sample : (!a.on && b.on);
  });
  return moments;
}
}  // namespace

std::string findGeneralMidiSoundFont() {
  for (const char* candidate : SoundFontCandidates)
    if (std::filesystem::exists(candidate)) return candidate;
  return "";
}

void openInstrumentRenderer(InstrumentRenderer& renderer) {
  std::call_once(QuietLogOnce, []() {
    fluid_set_log_function(FLUID_WARN, quietLog, nullptr);
    fluid_set_log_function(FLUID_INFO, quietLog, nullptr);
    fluid_set_log_function(FLUID_DBG, quietLog, nullptr);
  });
  const std::string path = findGeneralMidiSoundFont();
  if (path.empty()) failGeneration("no General MIDI SoundFont is installed, which the instrument sounds are rendered with (Debian package fluidr3mono-gm-soundfont)");
  renderer.settings = new_fluid_settings();
  fluid_settings_setnum(renderer.settings, "synth.sample-rate", SampleRate);
  fluid_settings_setint(renderer.settings, "synth.cpu-cores", 1);
  fluid_settings_setint(renderer.settings, "synth.chorus.active", 0);
  fluid_settings_setint(renderer.settings, "synth.reverb.active", 1);
  fluid_settings_setnum(renderer.settings, "synth.reverb.room-size", ReverbRoomSize);
  fluid_settings_setnum(renderer.settings, "synth.reverb.level", ReverbLevel);
  fluid_settings_setnum(renderer.settings, "synth.gain", SynthGain);
  renderer.owner = new_fluid_synth(renderer.settings);
  if (renderer.owner == nullptr) failGeneration("openInstrumentRenderer", "FluidSynth did not start");
  const int id = [&]() {
    const std::lock_guard<std::mutex> hold(SoundFontCacheLock);
    return fluid_synth_sfload(renderer.owner, path.c_str(), 1);
  }();
  if (id == FLUID_FAILED) failGeneration("FluidSynth cannot load the SoundFont " + path);
  renderer.soundFont = fluid_synth_get_sfont_by_id(renderer.owner, id);
}

void closeInstrumentRenderer(InstrumentRenderer& renderer) {
  if (renderer.owner != nullptr) {
    const std::lock_guard<std::mutex> hold(SoundFontCacheLock);
    delete_fluid_synth(renderer.owner);
  }
  if (renderer.settings != nullptr) delete_fluid_settings(renderer.settings);
  renderer = InstrumentRenderer{};
}

Clip renderPerformance(InstrumentRenderer& renderer, const std::vector<ChannelProgram>& programs,
                       const std::vector<NoteEvent>& events, double totalSeconds) {
  if (renderer.soundFont == nullptr) failGeneration("renderPerformance", "the renderer is not open");
  fluid_synth_t* synth = new_fluid_synth(renderer.settings);
  if (synth == nullptr) failGeneration("renderPerformance", "FluidSynth did not start");
  // The SoundFont is lent to the fresh synthesiser and taken back before it goes.
  if (fluid_synth_add_sfont(synth, renderer.soundFont) == FLUID_FAILED)
    failGeneration("renderPerformance", "FluidSynth refused the SoundFont");
  for (const ChannelProgram& binding : programs)
    if (fluid_synth_program_change(synth, binding.channel, binding.program) != FLUID_OK)
      failGeneration("renderPerformance", "no such General MIDI program");
  tuneChannels(synth, events);

  std::vector<float> left, right;
  const int32_t total = secondsToSamples(totalSeconds);
  int32_t now = 0;
  for (const MidiMoment& moment : momentsOf(events)) {
    const int32_t at = std::min(moment.sample, total);
    if (at > now) {
      renderSamples(synth, at - now, left, right);
      now = at;
    }
    if (moment.on)
      fluid_synth_noteon(synth, moment.channel, moment.key, moment.velocity);
    else
      fluid_synth_noteoff(synth, moment.channel, moment.key);
  }
  if (total > now) renderSamples(synth, total - now, left, right);
  fluid_synth_remove_sfont(synth, renderer.soundFont);
  delete_fluid_synth(synth);

  Clip mono(left.size());
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (left[i] + right[i]);
  return mono;
}
