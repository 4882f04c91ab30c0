// Fuzz target of the ABC reader: any bytes, read as a melody and as a chord track and built into the
// song, are taken or refused through a halt; nothing crashes, hangs or reaches outside the tables.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "notation/abc_reader.h"
#include "notation/chord_labels.h"
#include "notation/lesson_loading.h"
#include "notation/song_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = writeFuzzInput("ABC-Notes.txt", data, size);
  const int32_t tessitura = size > 0 ? data[0] % 4 : 0;
  initAbcReaderUnit();
  SongTempo = 0;
  BeatsPerBar = 0;
  PitchSensitivity = 50.0;
  const bool melodyRead = runUntilHalt([&] {
    readAbcFile(path, AbcNotes, SongTableHighestIndex, AbcNoteCount, CountMarks, CountMarkHighestIndex,
                CountMarkCount, SongKey, SongKeyMinor, BeatsPerBar, BeatUnit, SongTempo, PickupTicks, SongTitle,
                SongComposer, SongSource, tessitura);
    buildSongNotes();
  });
  int32_t chordCount = 0;
  const bool chordsRead = runUntilHalt([&] {
    readAbcChordFile(path, AbcChords, SongTableHighestIndex, chordCount, tessitura);
  });
  if (!melodyRead || !chordsRead) return 0;

  // The song built from it goes through the preparation a replay runs.
  SongChordCount = chordCount;
  buildSongChords();
  for (int32_t i = 0; i <= SongNoteCount; ++i) SongNotesAsLoaded[i] = SongNotes[i];
  for (int32_t i = 0; i <= SongChordCount; ++i) SongChordsAsLoaded[i] = SongChords[i];
  for (int32_t k = 0; k < CountMarkCount; ++k) CountMarksAsLoaded[k] = CountMarks[k];
  const uint8_t last = size > 0 ? data[size - 1] : 0;
  Transposition = last % 25 - 12;
  NoteTextMode = last % 6;
  runUntilHalt([] {
    convertSongTimes();
    transposeSong();
    relabelSongNotes();
  });
  Transposition = 0;
  return 0;
}
