// The introduction's music and clips.
#include "tools/intro_sounds.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "intro/intro_clips.h"
#include "shell/globals.h"
#include "tools/generation_failure.h"
#include "tools/narration.h"
#include "tools/speech.h"
#include "tools/tunes.h"

namespace {
constexpr double TwoPi = 2.0 * M_PI;

// --- the music: 6/8, a dotted quarter at 100 a minute --------------------------------------------------------
constexpr double SecondsPerEighth = 0.2;
constexpr int32_t EighthsPerBar = 6;
constexpr int32_t PickupEighths = 1;
constexpr int32_t SongBars = 8;
constexpr int32_t SongRepeats = 1;  // the loading is over within the verse on a usual machine
constexpr double SongTailSeconds = 2.0;
constexpr double SongPeak = 0.8;
constexpr double SongFadeSeconds = 0.2;
constexpr int32_t MelodyVelocity = 100;
constexpr int32_t ChordVelocity = 55;
constexpr int32_t BassVelocity = 65;
constexpr int32_t ChordLowKey = 55;  // G3
constexpr int32_t BassLowKey = 40;   // E2

struct SongNote {
  int32_t key;      // MIDI key
  int32_t eighths;
};
// The tune in C major with its pickup: "For he's a jolly good fellow" three times, "which nobody can deny".
constexpr SongNote Melody[] = {
    {67, 1},                                  // For
    {72, 2}, {72, 1}, {72, 2}, {71, 1},       // he's a jol-ly
    {72, 2}, {74, 1}, {76, 3},                // good fel-low,
    {74, 2}, {74, 1}, {74, 2}, {72, 1},       // for he's a jol-ly
    {74, 2}, {76, 1}, {77, 3},                // good fel-low,
    {76, 2}, {76, 1}, {76, 2}, {74, 1},       // for he's a jol-ly
    {76, 2}, {77, 1}, {79, 3},                // good fel-low,
    {81, 2}, {79, 1}, {77, 2}, {74, 1},       // which no-bo-dy
    {72, 5},                                  // can de-ny
};
struct BarChord {
  int32_t root;  // 0 C .. 11 B
  int32_t type;  // chord type of the generator's chords: 0 major, 2 seventh
};
constexpr BarChord Chords[SongBars] = {{0, 0}, {0, 0}, {7, 2}, {7, 0}, {0, 0}, {0, 0}, {5, 0}, {0, 0}};

constexpr int32_t melodyEighths() {
  int32_t total = 0;
  for (const SongNote& note : Melody) total += note.eighths;
  return total;
}
static_assert(melodyEighths() == PickupEighths + SongBars * EighthsPerBar - 1);  // the last eighth rests

int32_t keyAtOrAbove(int32_t pitchClass, int32_t lowKey) {
  int32_t key = lowKey - lowKey % 12 + pitchClass;
  while (key < lowKey) key += 12;
  return key;
}

void addVerse(std::vector<NoteEvent>& events, double start) {
  int32_t eighth = 0;
  for (const SongNote& note : Melody) {
    events.push_back({start + eighth * SecondsPerEighth, note.eighths * SecondsPerEighth * 0.92, MelodyChannel,
                      note.key, MelodyVelocity});
    eighth += note.eighths;
  }
  // The bass on the bar's first beat, the chord on its second.
  for (int32_t bar = 0; bar < SongBars; ++bar) {
    const double barStart = start + (PickupEighths + bar * EighthsPerBar) * SecondsPerEighth;
    const int32_t root = Chords[bar].root;
    events.push_back({barStart, 3 * SecondsPerEighth * 0.9, AccompanimentChannel, keyAtOrAbove(root, BassLowKey),
                      BassVelocity});
    for (int32_t interval : chordIntervals(Chords[bar].type)) {
      events.push_back({barStart + 3 * SecondsPerEighth, 3 * SecondsPerEighth * 0.8, AccompanimentChannel,
                        keyAtOrAbove((root + interval) % 12, ChordLowKey), ChordVelocity});
    }
  }
}

// --- the clips ---------------------------------------------------------------------------------------------
// The mouse click: the button going down and coming up, two short high ticks.
constexpr double ClickPressFrequency = 3200.0, ClickReleaseFrequency = 2600.0;
constexpr double ClickTickSeconds = 0.02, ClickDecaySeconds = 0.003, ClickGapSeconds = 0.07;
constexpr double ClickPeak = 0.7;
// The questioning hum: a nasal voiced "hmm" that dips and then rises like a question.
constexpr double HumSeconds = 1.1;
constexpr double HumStartHz = 190.0, HumLowHz = 170.0, HumEndHz = 280.0;
constexpr double HumDipEnd = 0.55;     // of the hum's length: the dip, then the rise
constexpr int32_t HumPartials = 7;
constexpr double HumVibratoHz = 5.5, HumVibratoDepth = 0.012;
constexpr double HumPeak = 0.6, HumFadeSeconds = 0.08;

// --- the narration: the teacher's voice, hastened only where a sentence would outlast its slot --------------
constexpr double NarrationMarginSeconds = 0.1;  // the clip ends this long before the narration is next stopped
constexpr double FastestNarration = 1.6;        // times the voice's own pace
constexpr int32_t NarrationFittings = 4;        // tries at a faster pace
constexpr double FittingAllowance = 1.02;       // the pace a little above the length's ratio, so one try fits

double clipSeconds(const Clip& clip) { return static_cast<double>(clip.size()) / SpeechRate; }

const NarrationLine& narrationLine(int32_t clip) {
  const NarrationLine* line = narrationLineOf(clip);
  if (line == nullptr) failGeneration("narrationClip", "no topic cues clip " + std::to_string(clip));
  return *line;
}

double narrationSlotSeconds(const NarrationLine& line) {
  return framesToSeconds(line.slotFrames) - NarrationMarginSeconds;
}

Clip clickClip() {
  Clip clip = clickSound(ClickPressFrequency, ClickTickSeconds, 1.0, ClickDecaySeconds);
  mixInto(clip, clickSound(ClickReleaseFrequency, ClickTickSeconds, 0.7, ClickDecaySeconds),
          static_cast<size_t>(secondsToSamples(ClickGapSeconds)), 1.0);
  normalisePeak(clip, ClickPeak);
  return clip;
}

double humFrequency(double p) {
  if (p < HumDipEnd) return HumStartHz + (HumLowHz - HumStartHz) * (p / HumDipEnd);
  const double q = (p - HumDipEnd) / (1.0 - HumDipEnd);
  return HumLowHz * std::pow(HumEndHz / HumLowHz, q * q);
}

Clip humClip() {
  const int32_t samples = secondsToSamples(HumSeconds);
  Clip clip(static_cast<size_t>(samples), 0.0f);
  double phase = 0.0;
  for (int32_t i = 0; i < samples; ++i) {
    const double p = static_cast<double>(i) / samples;
    const double t = static_cast<double>(i) / SampleRate;
    const double f = humFrequency(p) * (1.0 + HumVibratoDepth * std::sin(TwoPi * HumVibratoHz * t));
    phase += TwoPi * f / SampleRate;
    double value = 0.0;
    for (int32_t k = 1; k <= HumPartials; ++k) value += std::sin(k * phase) / (k * k);
    clip[static_cast<size_t>(i)] = static_cast<float>(value);
  }
  normalisePeak(clip, HumPeak);
  applyFades(clip, HumFadeSeconds, HumFadeSeconds);
  return clip;
}
}  // namespace

void appendIntroductionSounds(std::vector<SoundFilePlan>& plans) {
  plans.push_back({LoadingMusicFile, SoundKind::IntroductionSong, 0});
  for (int32_t clip = FirstIntroClip; clip <= LastIntroClip; ++clip) {
    if (clip == DingDongClip || clip == WhiteNoiseClip) continue;  // the Pelmora Test's own files
    // A narration clip that no topic's script cues yet is the bank's short silence.
    const bool narration = clip >= FirstNarrationClip && clip <= LastNarrationClip;
    const SoundKind kind = !narration                         ? SoundKind::IntroductionClip
                           : narrationLineOf(clip) != nullptr ? SoundKind::Narration
                                                              : SoundKind::Silence;
    plans.push_back({IntroClipFiles[clip], kind, clip});
  }
}

Clip introductionSongClip(InstrumentRenderer& renderer) {
  const double verseSeconds = (PickupEighths + SongBars * EighthsPerBar) * SecondsPerEighth;
  std::vector<NoteEvent> events;
  for (int32_t verse = 0; verse < SongRepeats; ++verse) addVerse(events, verse * verseSeconds);
  Clip clip = renderPerformance(renderer, {{MelodyChannel, Violin}, {AccompanimentChannel, AcousticGrandPiano}}, events,
                                SongRepeats * verseSeconds + SongTailSeconds);
  normalisePeak(clip, SongPeak);
  applyFades(clip, 0.0, SongFadeSeconds);
  return clip;
}

Clip introductionClip(int32_t clip) {
  if (clip == MouseClickClip) return clickClip();
  if (clip == HumClip) return humClip();
  failGeneration("introductionClip", "no such clip: " + std::to_string(clip));
}

Clip narrationClip(int32_t clip) {
  const NarrationLine& line = narrationLine(clip);
  const std::string text = spokenText(line.text);
  const double slot = narrationSlotSeconds(line);
  const double own = durationStretchOf(SpeakerVoice::Teacher);
  const double fastest = own / FastestNarration;
  double stretch = own;
  Clip spoken = speakTextAtSpeechRate(text, SpeakerVoice::Teacher, stretch);
  // The clip's length scales with the stretch, so one try at the slot's pace mostly fits.
  for (int32_t fitting = 0; fitting < NarrationFittings && clipSeconds(spoken) > slot && stretch > fastest; ++fitting) {
    stretch = std::max(fastest, stretch * slot / clipSeconds(spoken) / FittingAllowance);
    spoken = speakTextAtSpeechRate(text, SpeakerVoice::Teacher, stretch);
  }
  return spoken;
}

bool narrationFitsSlot(int32_t clip, const Clip& spoken) {
  return clipSeconds(spoken) <= framesToSeconds(narrationLine(clip).slotFrames);
}
