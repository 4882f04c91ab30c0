// Fuzz target of the exercise-parts reader and the part rules: any bytes as a lesson's
// "ExerciseParts.txt" beside a fixed melody are loaded or refused through a halt; nothing crashes,
// hangs or reaches outside the tables.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "notation/abc_reader.h"
#include "notation/lesson_loading.h"
#include "notation/song_model.h"
#include "shell/globals.h"

namespace {

// Forty notes and rests, unbeamed so that the rules may change them, some with accidentals; one chord
// per note so that drawn notes name their chords.
const char Melody[] =
    "X:1\r\nT:Fuzz\r\nM:4/4\r\nL:1/4\r\nQ:1/4=100\r\nK:Eb\r\n"
    "C D E F | G A B c | ^C _D =E z | G, A, B, C |\r\n"
    "w: a b c d e f g h i j k\r\n"
    "c' b a g | f e d c | B A G F | E D C z |\r\n"
    "C2 D2 | E4 | z2 G2 | c4 |]\r\n";
const char ChordTrack[] =
    "L:1/4\r\n"
    "\"C\"z \"D\"z \"E\"z \"F\"z \"G\"z \"A\"z \"B\"z \"C\"z \"C#\"z \"Db\"z \"E\"z \"Am\"z \"G\"z \"A\"z \"B\"z \"C\"z\r\n"
    "\"C\"z \"D\"z \"E\"z \"F\"z \"G\"z \"A\"z \"B\"z \"C\"z \"C#\"z \"Db\"z \"E\"z \"Am\"z \"G\"z \"A\"z \"B\"z \"C\"z\r\n"
    "\"C\"z2 \"D\"z2 \"E\"z4 \"F\"z2 \"G\"z2 \"C\"z4\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool written = [] {
    writeFuzzInput("Lesson2/ABC-Notes.txt", reinterpret_cast<const uint8_t*>(Melody), sizeof Melody - 1);
    writeFuzzInput("Lesson2/ABC-Chords.txt", reinterpret_cast<const uint8_t*>(ChordTrack), sizeof ChordTrack - 1);
    return true;
  }();
  (void)written;
  writeFuzzInput("Lesson2/ExerciseParts.txt", data, size);
  DataFolder = fuzzFolder();
  PitchSensitivity = 50.0;
  RandomGenerator.seed(static_cast<uint32_t>(size));
  initAbcReaderUnit();
  runUntilHalt([&] { loadLessonFolder(PelmoraTestLesson, static_cast<int32_t>(size % 4)); });
  return 0;
}
