// Definitions of the song model with their values before the first lesson load.
#include "notation/song_model.h"

#include "notation/notation_stops.h"
#include "platform/rounding.h"
#include "shell/halt.h"

// Holds the song model's tables and header values as they stand before the first lesson load, with
// helpers that preset reader records, bound-check melody access and turn tick positions into
// milliseconds. songTicksToMs reads MsPerBeat on every call, and timeCountMark derives each gap
// from the preceding mark's startMs, so marks have to be timed in ascending index order after the
// tempo is set.
SongNote SongNotes[SongTableCapacity];
SongNote SongNotesAsLoaded[SongTableCapacity];
int32_t SongNoteCount = 0;
std::string SongNotesFile;
SongNote SongChords[SongTableCapacity];
SongNote SongChordsAsLoaded[SongTableCapacity];
int32_t SongChordCount = 0;
CountMark CountMarks[CountMarkCapacity];
CountMark CountMarksAsLoaded[CountMarkCapacity];
int32_t CountMarkCount = 0;
AbcNote AbcNotes[SongTableCapacity];
int32_t AbcNoteCount = 0;
AbcNote AbcChords[SongTableCapacity];

std::string SongTitle;
std::string SongComposer;
std::string SongSource;
int32_t SongKey = 0;
int32_t SongKeyMinor = 0;
int32_t SongKeyAsLoaded = 0;
int32_t BeatsPerBar = 0;
int32_t BeatUnit = 0;
int32_t PickupTicks = 0;
int32_t SongTempo = 0;
int32_t SongTempoAsLoaded = 0;
// Before any load, tick times use 1050 ms per quarter, so 16 ticks give 1050 ms.
double MsPerBeat = MsPerBeatBeforeFirstLoad;
double HalfBeatMs = 0.0;
double BeatMarkerSpeed = 0.0;
int32_t StaffNoteStartX = 0;
int32_t TimeSignatureX = 0;
double PitchSensitivity = 0.0;
uint8_t PreferFlats = 0;
float SheetScrollSpeed = 0.0f;
int32_t SheetViewSpan = 0;
int32_t RunningTupletSize = 0;

int32_t NoteTextMode = LyricsText;
int32_t Transposition = 0;

// Every pitch field, both Hz band edges included, takes the same placeholder 24, and the letter
// 'r' keeps the record a rest until the reader writes a note; 16 ticks is one quarter.
void presetAbcNote(AbcNote& record) {
  record.barLineKind = 0;
  record.startTick = 0.0;
  record.barSpacingStep = 0;
  record.barSpacingTotal = 0;
  record.countMarkIndex = 0;
  record.durationTicks = PresetDurationTicks;
  record.shownPosition = PresetPosition;
  record.soundingPosition = PresetPosition;
  record.noteIndex = PresetPosition;
  record.bandUpperHz = PresetPosition;
  record.bandLowerHz = PresetPosition;
  record.letter = RestLetter;
  record.accidental = NoAccidental;
  record.decoration = NoDecoration;
  record.countSyllable = NoCountSyllable;
  record.ledgerLineCount = 0;
  record.firstLedgerPosition = PresetPosition;
  record.chordText.clear();
  record.chordCode = 0;
  record.lyric.clear();
  record.slurMark = NoSlur;
  record.slurStart = 0;
  record.slurEnd = 0;
  record.outerSlurStart = 0;
  record.outerSlurEnd = 0;
  record.slurDepthChange = 0;
  record.tieMark = NoTie;
  record.beamMark = NoBeam;
  record.beamFirst = 0;
  record.beamLast = 0;
  record.beamPeak = 0;
  record.tupletSize = 0;
  record.tupletPosition = NotInTuplet;
}

SongNote& songNoteAt(int32_t index) {
  // The valid range is 0..5010; any other index goes to haltWithStop with the index as its value.
  if (index < 0 || index > SongTableHighestIndex) haltWithStop(index, StopSongNoteIndex);
  return SongNotes[index];
}

void timeCountMark(int32_t index) {
  CountMark& mark = CountMarks[index];
  mark.startMs = songTicksToMs(mark.startTick);
  // Index 0 has no predecessor, and the newest mark's own msToNext waits for the next mark;
  // startMs 1000 then 1263 gives the earlier mark 263.
  if (index > 0) CountMarks[index - 1].msToNext = mark.startMs - CountMarks[index - 1].startMs;
}

int32_t songTicksToMs(double ticks) {
  // Widened to long double before rounding half to even: 24 ticks at 500 ms per beat give 750; 1
  // tick at 1000 ms per beat gives 62.5, which rounds to 62.
  return platform::roundHalfEven32(static_cast<long double>(ticks) * MsPerBeat / TicksPerQuarter);
}
