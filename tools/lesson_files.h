// The lesson folders: melody, chord track and exercise parts of the introduction, the singing lesson
// and the Pelmora Test, as text files with CR LF line ends.
#pragma once

#include <cstdint>
#include <string>

// The three files of a lesson folder.
enum class LessonFile : int32_t { Notes = 0, Chords = 1, Parts = 2 };
inline constexpr int32_t LessonFileCount = 3;

// The lessons the data folder holds, by CurrentLesson: the introduction, the singing lesson, the test.
extern const int32_t GeneratedLessons[3];

// Writes every lesson folder below the data folder (which ends in "/").
void writeLessonFolders(const std::string& dataFolder);

// The name of a lesson file, as the lesson loader opens it, and its text (CR LF lines).
std::string lessonFileName(LessonFile file);
std::string lessonFileText(int32_t lesson, LessonFile file);
