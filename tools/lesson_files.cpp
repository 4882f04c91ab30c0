// The lessons' texts. The singing lesson is "Twinkle, Twinkle, Little Star": the French melody
// "Ah! vous dirai-je, maman" (1761) with Jane Taylor's words (1806), both in the public domain, set
// here in G major for the high tessitura (the program lowers it an octave or two for the others).
#include "tools/lesson_files.h"

#include <iterator>

#include "notation/lesson_loading.h"
#include "tools/folder_layout.h"
#include "tools/generation_failure.h"

namespace {
struct LessonTexts {
  int32_t lesson;
  const char* files[LessonFileCount];  // lines separated by '\n'
};

// The lesson loader's file names, in the order of LessonFile.
constexpr const char* LessonFileNames[LessonFileCount] = {NotesFileName, ChordsFileName, PartsFileName};

constexpr LessonTexts Lessons[] = {
    {IntroductionLesson,
     {
         "X:1\n"
         "T:Introduction\n"
         "C:Scale of C major\n"
         "M:4/4\n"
         "L:1/4\n"
         "Q:1/4=80\n"
         "K:C\n"
         "C D E F | G A B c |]\n",

         "X:1\n"
         "T:Introduction\n"
         "M:4/4\n"
         "L:1/4\n"
         "Q:1/4=80\n"
         "K:C\n"
         "\"C\"z4 | \"G7\"z2 \"C\"z2 |]\n",

         "PelmoraTest\n"
         "1.0\n"
         "0;7;f;27-39;a;27;n.\n",
     }},
    {SelectNotesLesson,
     {
         "X:1\n"
         "T:Twinkle, Twinkle, Little Star\n"
         "C:Traditional (Ah! vous dirai-je, maman, 1761)\n"
         "S:Jane Taylor (1806)\n"
         "M:4/4\n"
         "L:1/4\n"
         "Q:1/4=96\n"
         "K:G\n"
         "G G d d | e e d2 | c c B B | A A G2 |\n"
         "w: Twin-kle, twin-kle, lit-tle star, How I won-der what you are!\n"
         "d d c c | B B A2 | d d c c | B B A2 |\n"
         "w: Up a-bove the world so high, Like a dia-mond in the sky.\n"
         "G G d d | e e d2 | c c B B | A A G2 |]\n"
         "w: Twin-kle, twin-kle, lit-tle star, How I won-der what you are!\n",

         "X:1\n"
         "T:Twinkle, Twinkle, Little Star\n"
         "M:4/4\n"
         "L:1/4\n"
         "Q:1/4=96\n"
         "K:G\n"
         "\"G\"z4 | \"C\"z2 \"G\"z2 | \"C\"z2 \"G\"z2 | \"D7\"z2 \"G\"z2 |\n"
         "\"G\"z2 \"C\"z2 | \"G\"z2 \"D\"z2 | \"G\"z2 \"C\"z2 | \"G\"z2 \"D\"z2 |\n"
         "\"G\"z4 | \"C\"z2 \"G\"z2 | \"C\"z2 \"G\"z2 | \"D7\"z2 \"G\"z2 |]\n",

         // One part per line of the song (two bars each), kept as written.
         "Song\n"
         "1.0\n"
         "0;6;f;34-43;a;34;n.\n"
         "7;13;f;34-39;a;39;n.\n"
         "14;20;f;36-41;a;41;n.\n"
         "21;27;f;36-41;a;41;n.\n"
         "28;34;f;34-43;a;34;n.\n"
         "35;41;f;34-39;a;39;n.\n",
     }},
    {PelmoraTestLesson,
     {
         // The grid's octave borders, C2 to C6.
         "X:1\n"
         "T:Pelmora Test\n"
         "C:The grid's range\n"
         "M:4/4\n"
         "L:1/4\n"
         "Q:1/4=60\n"
         "K:C\n"
         "C,,4 | C,4 | C4 | c4 | c'4 |]\n",

         "X:1\n"
         "T:Pelmora Test\n"
         "M:4/4\n"
         "L:1/4\n"
         "Q:1/4=60\n"
         "K:C\n"
         "\"C\"z4 | \"C\"z4 | \"C\"z4 | \"C\"z4 | \"C\"z4 |]\n",

         // The first exercise part spans the grid, C2 (NoteIndex 3) to C6 (51), with A4 (36) as its reference.
         "PelmoraTest\n"
         "1.0\n"
         "0;4;f;3-51;a;36;n.\n",
     }},
};
static_assert(std::size(Lessons) == std::size(GeneratedLessons));

const LessonTexts& lessonOf(int32_t lesson) {
  for (const LessonTexts& texts : Lessons)
    if (texts.lesson == lesson) return texts;
  failGeneration("lessonFileText", "no lesson " + std::to_string(lesson));
}

int32_t fileIndex(LessonFile file) {
  const int32_t index = static_cast<int32_t>(file);
  if (index < 0 || index >= LessonFileCount) failGeneration("lessonFileText", "no such lesson file");
  return index;
}

std::string withCrLf(const char* text) {
  std::string out;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '\n') out += '\r';
    out += *c;
  }
  return out;
}
}  // namespace

const int32_t GeneratedLessons[3] = {IntroductionLesson, SelectNotesLesson, PelmoraTestLesson};

std::string lessonFileName(LessonFile file) { return LessonFileNames[fileIndex(file)]; }
std::string lessonFileText(int32_t lesson, LessonFile file) { return withCrLf(lessonOf(lesson).files[fileIndex(file)]); }

void writeLessonFolders(const std::string& dataFolder) {
  for (const LessonTexts& texts : Lessons) {
    const std::string folderName = lessonFolderName(texts.lesson);
    if (folderName.empty()) failGeneration("writeLessonFolders", "the lesson loader names no folder for a lesson");
    const std::string folder = dataFolder + folderName;
    createFolder(folder);
    for (int32_t file = 0; file < LessonFileCount; ++file) {
      const LessonFile which = static_cast<LessonFile>(file);
      writeFileText(folder + lessonFileName(which), lessonFileText(texts.lesson, which));
    }
  }
}
