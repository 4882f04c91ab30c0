// Reading a lesson's text files: whole lines, logical lines joined by a trailing backslash, and a
// cursor over a line. Lines end in CR LF (a lone CR or LF ends a line too); the line end is not part
// of the text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

inline constexpr int32_t LogicalLineCapacity = 1000;  // characters of a logical line
inline constexpr int32_t LineBufferSize = 1024;       // a logical line and the blanks behind it
static_assert(LineBufferSize > LogicalLineCapacity + 1);

struct LessonTextFile {
  FILE* file;
  std::string path;       // as opened, for the log
  std::string fault;      // why the file could not be opened or read (the system's text), for the log
  int32_t lineEndsRead;   // physical lines finished so far
  int32_t lineNumber;     // the physical line on which the last line read began, from 1
  bool blankBeforeNext;   // a line end was read: it stands as a blank at the start of the next logical line
  bool ended;             // the end of the file was reached
};

enum class TextOpening { Opened, NameUnusable, OpenFailed };
// Opens fileName through the platform's path lookup; a regular file only (OpenFailed for anything else).
TextOpening openLessonText(LessonTextFile& text, const std::string& fileName);
void closeLessonText(LessonTextFile& text);
// "<path>: <fault>": the file that could not be opened and why, for a halt's log line.
std::string lessonTextFault(const LessonTextFile& text);
// "<path> line <n>": where the last line read stands, for a halt's log line; after a failed read, why it failed.
std::string lessonTextPlace(const LessonTextFile& text);

enum class LineReading { Read, Ended, TooLong, Failed };
// One physical line without its line end; Ended at the end of the file with nothing read.
LineReading readWholeLine(LessonTextFile& text, std::string& line);
// One logical line into line, blanks behind it: a line that follows a line end begins with that line
// end's blank; a backslash before a line end becomes a blank and the next line is joined on. length
// counts the characters before the line end. TooLong beyond LogicalLineCapacity characters (the
// leading blank not counted); Ended when the file had ended before.
LineReading readLogicalLine(LessonTextFile& text, char (&line)[LineBufferSize], int32_t& length);

// Blanks of the lesson files: space, TAB and the line feed that starts a line.
constexpr bool isLessonBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
constexpr bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// A position in a line buffer; characters outside the buffer read as blanks.
struct LineCursor {
  const char* line;
  int32_t length;    // characters of the line; the buffer behind them holds blanks
  int32_t position;
};
char charAt(const LineCursor& cursor, int32_t offset = 0);
// The run of decimal digits at the position, moved past; 0 when none stands there. tooLarge is set
// when the number does not fit 32 signed bits (the digits are still consumed).
int32_t scanDecimalRun(LineCursor& cursor, bool& tooLarge);
