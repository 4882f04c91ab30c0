// Reading a lesson's text files.
#include "notation/lesson_text.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/files.h"
#include "platform/paths.h"

namespace {

// Reads the rest of a line end after c: a CR followed by LF counts as one.
bool consumeLineEnd(FILE* file, int c) {
  // A lone CR ends the line too. Whatever follows it, other than an LF, is pushed back so that it
  // starts the next line.
  if (c == '\n') return true;
  if (c != '\r') return false;
  const int next = std::getc(file);
  if (next != '\n' && next != EOF) std::ungetc(next, file);
  return true;
}

// The errno left by the failed getc becomes the fault text, which lessonTextPlace then adds to the
// log line.
LineReading failedRead(LessonTextFile& text) {
  text.fault = platform::systemErrorText(errno);
  return LineReading::Failed;
}

}  // namespace

TextOpening openLessonText(LessonTextFile& text, const std::string& fileName) {
  text.file = nullptr;
  text.path = fileName;
  text.fault.clear();
  text.lineEndsRead = 0;
  text.lineNumber = 0;
  text.blankBeforeNext = false;
  text.ended = false;
  // The fields are reset before this check, so closeLessonText does nothing after any failed
  // opening. On this return, path still holds the unresolved name.
  if (fileName.empty() || fileName.size() >= PATH_MAX) return TextOpening::NameUnusable;
  text.path = platform::resolvePath(fileName);
  text.file = platform::openRegularStream(text.path, text.fault);
  return text.file == nullptr ? TextOpening::OpenFailed : TextOpening::Opened;
}

void closeLessonText(LessonTextFile& text) {
  if (text.file != nullptr) std::fclose(text.file);
  text.file = nullptr;
}

std::string lessonTextFault(const LessonTextFile& text) { return platform::fileWithFault(text.path, text.fault); }

std::string lessonTextPlace(const LessonTextFile& text) {
  return platform::fileWithFault(text.path + " line " + std::to_string(text.lineNumber), text.fault);
}

LineReading readWholeLine(LessonTextFile& text, std::string& line) {
  line.clear();
  text.lineNumber = text.lineEndsRead + 1;
  // Clearing this means a readLogicalLine that follows starts without a leading blank.
  text.blankBeforeNext = false;
  for (;;) {
    const int c = std::getc(text.file);
    if (c == EOF) {
      if (std::ferror(text.file)) return failedRead(text);
      text.ended = true;
      // A last line without a line end still counts as Read; Ended comes only when nothing is
      // left.
      return line.empty() ? LineReading::Ended : LineReading::Read;
    }
    if (consumeLineEnd(text.file, c)) {
      ++text.lineEndsRead;
      return LineReading::Read;
    }
    line += static_cast<char>(c);
  }
}

LineReading readLogicalLine(LessonTextFile& text, char (&line)[LineBufferSize], int32_t& length) {
  std::memset(line, ' ', LineBufferSize);
  length = 0;
  // For a file "ab\n": the first call gives "ab"; the second gives just the blank and reaches the
  // end; the third gives Ended.
  if (text.ended) return LineReading::Ended;
  text.lineNumber = text.lineEndsRead + 1;
  int32_t capacity = LogicalLineCapacity;
  // The leading blank takes one slot, so capacity grows by one and the blank is not counted
  // against the 1000.
  if (text.blankBeforeNext) {
    line[length++] = '\n';
    ++capacity;
  }
  for (;;) {
    const int c = std::getc(text.file);
    if (c == EOF) {
      if (std::ferror(text.file)) return failedRead(text);
      text.ended = true;
      return LineReading::Read;
    }
    if (consumeLineEnd(text.file, c)) {
      ++text.lineEndsRead;
      text.blankBeforeNext = true;
      // A backslash at the line's end joins the next line; the line break stands in its place as a blank.
      if (length > 0 && line[length - 1] == '\\') {
        line[length - 1] = '\n';
        continue;
      }
      return LineReading::Read;
    }
    // The check comes before storing, so exactly capacity characters fit, and the buffer of 1024
    // always has room for them.
    if (length >= capacity) return LineReading::TooLong;
    line[length++] = static_cast<char>(c);
  }
}

char charAt(const LineCursor& cursor, int32_t offset) {
  const int32_t at = cursor.position + offset;
  if (at < 0 || at >= LineBufferSize) return ' ';
  return cursor.line[at];
}

int32_t scanDecimalRun(LineCursor& cursor, bool& tooLarge) {
  int64_t value = 0;
  tooLarge = false;
  while (isDecimalDigit(charAt(cursor))) {
    value = value * 10 + (charAt(cursor) - '0');
    // Clamping keeps the int64 from overflowing on a long run, and the digits are still consumed.
    // For example, "2147483648" sets tooLarge and yields 2147483647.
    if (value > INT32_MAX) {
      tooLarge = true;
      value = INT32_MAX;
    }
    ++cursor.position;
  }
  return static_cast<int32_t>(value);
}
