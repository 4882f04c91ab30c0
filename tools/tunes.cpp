// Notes of the generator's music.
#include "tools/tunes.h"

#include <iterator>

#include "tools/generation_failure.h"

namespace {
// --- chords -----------------------------------------------------------------------------------
struct ChordShape {
  int32_t intervals[4];
  int32_t toneCount;
};
constexpr ChordShape ChordShapes[] = {
    {{0, 4, 7, 0}, 3},     // major
    {{0, 3, 7, 0}, 3},    // minor
    {{0, 4, 7, 10}, 4},   // dominant seventh
    {{0, 5, 7, 0}, 3},    // suspended fourth
    {{0, 3, 7, 10}, 4},  // minor seventh
};
static_assert(std::size(ChordShapes) == ChordTypeCount);

constexpr int32_t ChordBassKeyC = 36;     // C2: the bass root lies in C2..B2
constexpr int32_t ChordTonesKeyC = 48;    // C3: the chord's tones start in C3..B3
constexpr int32_t ChordBassVelocity = 70;
constexpr int32_t ChordToneVelocity = 80;

// --- the loading song -------------------------------------------------------------------------
constexpr double SongSecondsPerBeat = 0.375;  // 160 quarter notes a minute
constexpr int32_t SongBeatsPerBar = 3;
constexpr double SongPickupBeats = 1.0;
constexpr int32_t SongVerseRepeats = 2;
constexpr double SongTailSeconds = 2.5;  // the last chord rings out
constexpr int32_t MelodyVelocity = 100;
constexpr int32_t AccompanimentVelocity = 55;
constexpr int32_t BassVelocity = 65;
constexpr int32_t AccompanimentLowKey = 55;  // chord tones lie in G3..F#4
constexpr int32_t BassLowKey = 40;           // bass roots lie in E2..D#3
constexpr int32_t Rest = 0;

struct SongNote {
  int32_t key;  // MIDI key, 0 for a rest
  double beats;
};
// The verse in C major with its pickup; "o-cean" and "sea" are held over two bars.
constexpr SongNote BonnieMelody[] = {
    {67, 1},                          // My
    {76, 1.5}, {74, 0.5}, {72, 1},    // Bon-nie lies
    {74, 1}, {72, 1}, {69, 1},        // o-ver the
    {67, 1}, {64, 4}, {67, 1},        // o-cean, My
    {76, 1.5}, {74, 0.5}, {72, 1},    // Bon-nie lies
    {72, 1}, {71, 1}, {72, 1},        // o-ver the
    {74, 5}, {67, 1},                 // sea, My
    {76, 1.5}, {74, 0.5}, {72, 1},    // Bon-nie lies
    {74, 1}, {72, 1}, {69, 1},        // o-ver the
    {67, 1}, {64, 4}, {67, 1},        // o-cean, Oh
    {69, 1}, {74, 1}, {72, 1},        // bring back my
    {71, 1}, {69, 1}, {71, 1},        // Bon-nie to
    {72, 5}, {Rest, 1},               // me
};
constexpr int32_t BonnieBars = 16;
struct BarChord {
  int32_t root;  // 0 C .. 11 B
  int32_t type;  // index of ChordShapes
};
constexpr BarChord BonnieChords[] = {
    {0, 0}, {5, 0}, {0, 0}, {0, 0},  // C  F  C  C
    {0, 0}, {2, 2}, {7, 0}, {7, 2},  // C  D7 G  G7
    {0, 0}, {5, 0}, {0, 0}, {9, 2},  // C  F  C  A7
    {2, 1}, {7, 2}, {0, 0}, {0, 0},  // Dm G7 C  C
};
static_assert(std::size(BonnieChords) == BonnieBars);

constexpr double melodyBeats() {
  double total = 0;
  for (const SongNote& note : BonnieMelody) total += note.beats;
  return total;
}
static_assert(melodyBeats() == SongPickupBeats + BonnieBars * SongBeatsPerBar);

// --- the chime --------------------------------------------------------------------------------
constexpr int32_t ChimeHighKey = 76;  // E5
constexpr int32_t ChimeLowKey = 72;   // C5
constexpr double ChimeSecondStroke = 0.45;
constexpr double ChimeStrokeSeconds = 1.2;
constexpr int32_t ChimeVelocity = 100;

int32_t keyAtOrAbove(int32_t pitchClass, int32_t lowKey) {
  int32_t key = lowKey - lowKey % 12 + pitchClass;
  while (key < lowKey) key += 12;
  return key;
}

const ChordShape& shapeOf(int32_t chordType) {
  if (chordType < 0 || chordType >= ChordTypeCount) failGeneration("chordIntervals", "unknown chord type");
  return ChordShapes[chordType];
}

void addVerse(std::vector<NoteEvent>& events, double verseStart) {
  double beat = 0.0;
  for (const SongNote& note : BonnieMelody) {
    if (note.key != Rest)
      events.push_back({verseStart + beat * SongSecondsPerBeat, note.beats * SongSecondsPerBeat * 0.95,
                        MelodyChannel, note.key, MelodyVelocity});
    beat += note.beats;
  }
  // Oom-pah-pah under the melody: the root on the bar's first beat, the chord on its other two.
  for (int32_t bar = 0; bar < BonnieBars; ++bar) {
    const double barStart = verseStart + (SongPickupBeats + bar * SongBeatsPerBar) * SongSecondsPerBeat;
    const ChordShape& shape = shapeOf(BonnieChords[bar].type);
    const int32_t root = BonnieChords[bar].root;
    events.push_back({barStart, SongSecondsPerBeat * 0.9, AccompanimentChannel, keyAtOrAbove(root, BassLowKey),
                      BassVelocity});
    for (int32_t beat2 = 1; beat2 < SongBeatsPerBar; ++beat2) {
      for (int32_t tone = 0; tone < shape.toneCount; ++tone) {
        const int32_t pitchClass = (root + shape.intervals[tone]) % 12;
        events.push_back({barStart + beat2 * SongSecondsPerBeat, SongSecondsPerBeat * 0.8, AccompanimentChannel,
                          keyAtOrAbove(pitchClass, AccompanimentLowKey), AccompanimentVelocity});
      }
    }
  }
}
}  // namespace

std::vector<int32_t> chordIntervals(int32_t chordType) {
  const ChordShape& shape = shapeOf(chordType);
  return std::vector<int32_t>(shape.intervals, shape.intervals + shape.toneCount);
}

std::vector<NoteEvent> chordEvents(int32_t root, int32_t chordType, double holdSeconds) {
  std::vector<NoteEvent> events;
  events.push_back({0.0, holdSeconds, MelodyChannel, ChordBassKeyC + root, ChordBassVelocity});
  for (int32_t interval : chordIntervals(chordType))
    events.push_back({0.0, holdSeconds, MelodyChannel, ChordTonesKeyC + root + interval, ChordToneVelocity});
  return events;
}

double loadingSongSeconds() {
  return SongVerseRepeats * melodyBeats() * SongSecondsPerBeat + SongTailSeconds;
}

std::vector<NoteEvent> loadingSongEvents() {
  std::vector<NoteEvent> events;
  for (int32_t verse = 0; verse < SongVerseRepeats; ++verse)
    addVerse(events, verse * melodyBeats() * SongSecondsPerBeat);
  return events;
}

std::vector<NoteEvent> chimeEvents() {
  return {
      {0.0, ChimeStrokeSeconds, MelodyChannel, ChimeHighKey, ChimeVelocity},
      {ChimeSecondStroke, ChimeStrokeSeconds, MelodyChannel, ChimeLowKey, ChimeVelocity},
  };
}
