// Key tuning by measurement: render, measure the held pitch, detune, render again.
#include "tools/instrument_tuning.h"

#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "tools/generation_failure.h"
#include "tools/pitch_measure.h"
#include "tools/tunes.h"

namespace {
constexpr int32_t TuningPasses = 4;           // the first pass finds the error, the others only refine it
constexpr double MeasureFromSeconds = 0.3;    // past the attack
constexpr double MeasureBeforeRelease = 0.05;
constexpr double ProbeHoldSeconds = 1.8;      // how keyDetune plays a key
constexpr double ProbeSeconds = 1.9;

// Keys already tuned, shared by the renderers' threads for the run. A key's detune depends only on the
// key, so whichever thread measures it first, the value is the same.
struct TunedKeyTable {
  std::mutex lock;
  std::map<std::tuple<int32_t, int32_t, int32_t>, double> detunes;  // by program, key and velocity
};
TunedKeyTable TunedKeys;

std::tuple<int32_t, int32_t, int32_t> keyOf(const KeyStroke& stroke) {
  return {stroke.program, stroke.key, stroke.velocity};
}

void keepDetune(const KeyStroke& stroke, double detune) {
  const std::lock_guard<std::mutex> hold(TunedKeys.lock);
  TunedKeys.detunes.emplace(keyOf(stroke), detune);
}

Clip renderStroke(InstrumentRenderer& renderer, const KeyStroke& stroke, double detune, double holdSeconds,
                  double totalSeconds) {
  const std::vector<NoteEvent> note = {{0.0, holdSeconds, MelodyChannel, stroke.key, stroke.velocity, detune}};
  return renderPerformance(renderer, {{MelodyChannel, stroke.program}}, note, totalSeconds);
}
}  // namespace

TunedNote renderTunedNote(InstrumentRenderer& renderer, const KeyStroke& stroke, double holdSeconds,
                          double totalSeconds) {
  const double tempered = noteIndexFrequency(stroke.key - MidiKeyOfNoteIndexZero);
  double detune = 0.0;
  for (int32_t pass = 0; pass < TuningPasses; ++pass) {
    Clip clip = renderStroke(renderer, stroke, detune, holdSeconds, totalSeconds);
    const double pitch = measureHeldPitch(clip, tempered, MeasureFromSeconds, holdSeconds - MeasureBeforeRelease);
    if (pitch <= 0.0)
      failGeneration("renderTunedNote", "no steady pitch in key " + std::to_string(stroke.key) + " of program " +
                                            std::to_string(stroke.program));
    const double error = centsBetween(pitch, tempered);
    if (std::fabs(error) <= TunedCents || (pass == TuningPasses - 1 && std::fabs(error) <= AllowedCents)) {
      keepDetune(stroke, detune);
      return {std::move(clip), detune};
    }
    detune -= error;
  }
  failGeneration("renderTunedNote", "key " + std::to_string(stroke.key) + " of program " +
                                        std::to_string(stroke.program) + " stays out of tune");
}

double keyDetune(InstrumentRenderer& renderer, const KeyStroke& stroke) {
  {
    const std::lock_guard<std::mutex> hold(TunedKeys.lock);
    const auto found = TunedKeys.detunes.find(keyOf(stroke));
    if (found != TunedKeys.detunes.end()) return found->second;
  }
  return renderTunedNote(renderer, stroke, ProbeHoldSeconds, ProbeSeconds).detuneCents;
}
