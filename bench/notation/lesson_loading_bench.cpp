// Loading a lesson folder as the lesson loading screen does, within one frame (46 ms): the test's small
// lesson, a sung lesson with lyrics and shuffled parts, and a song that fills the tables.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "notation/abc_reader.h"
#include "notation/lesson_loading.h"
#include "notation/song_model.h"
#include "shell/globals.h"

namespace fs = std::filesystem;

namespace {

// A data folder holding one lesson folder ("Lesson2/", the Pelmora Test's) with the three files.
class LessonFolder {
 public:
  LessonFolder(const std::string& notes, const std::string& chords, const std::string& parts) {
    root_ = fs::temp_directory_path() / ("pelmora-bench-lesson-" + std::to_string(getpid()));
    fs::create_directories(root_ / "Lesson2");
    std::ofstream(root_ / "Lesson2" / NotesFileName, std::ios::binary) << notes;
    std::ofstream(root_ / "Lesson2" / ChordsFileName, std::ios::binary) << chords;
    std::ofstream(root_ / "Lesson2" / PartsFileName, std::ios::binary) << parts;
    DataFolder = root_.string() + "/";
    PitchSensitivity = 50.0;
  }
  ~LessonFolder() { fs::remove_all(root_); }

 private:
  fs::path root_;
};

void loadEachIteration(benchmark::State& state, int32_t tessitura) {
  for (auto _ : state) {
    loadLessonFolder(PelmoraTestLesson, tessitura);
    benchmark::DoNotOptimize(SongNoteCount);
  }
  state.counters["notes"] = SongNoteCount;
  state.counters["marks"] = CountMarkCount;
}

const char* const Scale[] = {"C", "D", "E", "F", "G", "A", "B", "c"};

// count quarter notes in bars of four with a syllable each, one chord per note, and parts of at
// most 1000 notes taking turns through the rules.
void writeSong(int32_t count, std::string& notes, std::string& chords, std::string& parts) {
  notes = "X:1\r\nT:Long\r\nM:4/4\r\nL:1/4\r\nQ:1/4=100\r\nK:F\r\n";
  chords = "L:1/4\r\nK:F\r\n";
  for (int32_t first = 0; first < count; first += 100) {
    std::string music;
    std::string lyrics = "w:";
    std::string chordLine;
    for (int32_t i = first; i < first + 100 && i < count; ++i) {
      if (i % 4 == 0 && i > first) music += "| ";
      music += std::string(Scale[i % 8]) + " ";
      lyrics += " la";
      chordLine += "\"Dm7\"z ";
    }
    notes += music + "\r\n" + lyrics + "\r\n";
    chords += chordLine + "\r\n";
  }
  parts = "Song\r\n1.0\r\n";
  const char kinds[] = {'s', 'c', 'r', 'h', 'f'};
  const char* transpositions[] = {"n", "u3", "r 5", "d2", "R1"};
  for (int32_t part = 0; part * 1000 < count; ++part) {
    const int32_t last = std::min(count - 1, part * 1000 + 999);
    parts += std::to_string(part * 1000) + ";" + std::to_string(last) + ";" + kinds[part % 5] + ";27-39;a;27;" +
             transpositions[part % 5] + ".\r\n";
  }
}

}  // namespace

static void BM_LoadPelmoraTestLesson(benchmark::State& state) {
  LessonFolder folder(
      "X:1\r\nT:Pelmora Test\r\nM:4/4\r\nL:1/4\r\nQ:1/4=60\r\nK:C\r\nC,,4 | C,4 | C4 | c4 | c'4 |]\r\n",
      "L:1/4\r\n\"C\"z4 | \"C\"z4 | \"C\"z4 | \"C\"z4 | \"C\"z4 |]\r\n", "PelmoraTest\r\n1.0\r\n0;4;f;3-51;a;36;n.\r\n");
  loadEachIteration(state, HighTessitura);
}
BENCHMARK(BM_LoadPelmoraTestLesson)->Unit(benchmark::kMillisecond);

static void BM_LoadSungLesson(benchmark::State& state) {
  std::string notes, chords, parts;
  writeSong(48, notes, chords, parts);
  LessonFolder folder(notes, chords, parts);
  loadEachIteration(state, LowTessitura);
}
BENCHMARK(BM_LoadSungLesson)->Unit(benchmark::kMillisecond);

// 5000 notes with 20,004 count marks: the tables nearly full, every part rule at work.
static void BM_LoadFullTables(benchmark::State& state) {
  std::string notes, chords, parts;
  writeSong(5000, notes, chords, parts);
  LessonFolder folder(notes, chords, parts);
  loadEachIteration(state, MediumTessitura);
}
BENCHMARK(BM_LoadFullTables)->Unit(benchmark::kMillisecond);
