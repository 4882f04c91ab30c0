// Naming, loading and exporting the take.
#include "singing/recording_files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/files.h"
#include "shell/globals.h"
#include "shell/ui/alert_box.h"
#include "shell/utilities.h"
#include "singing/block_analysis.h"
#include "singing/recording.h"
#include "singing/take_file.h"
#include "users/store/durable_files.h"
#include "users/store/user_data.h"

namespace {
constexpr char ExportedLine[] = "File exported successfully to ";

// Header fields: offset and value.
constexpr int32_t FormatChunkBytes = 16;
constexpr int32_t PcmFormat = 1;
constexpr int32_t MonoChannels = 1;
constexpr int32_t BytesPerSample = 2;
constexpr int32_t BitsPerSample = 16;
constexpr int32_t HeaderBytesCounted = 36;  // the header after the RIFF length field, less the data

void putText(uint8_t* at, const char (&text)[5]) { std::memcpy(at, text, 4); }
void put16(uint8_t* at, int32_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
}
// The byte-reversed value, most significant byte first: the value least significant byte first.
void put32(uint8_t* at, uint32_t v) {
  const uint32_t reversed = swapBytes32(v);
  for (int32_t i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(reversed >> (24 - 8 * i));
}

std::string takeName(int32_t userIndex, int32_t lesson, const char* extension) {
  return "Take-User" + std::to_string(userIndex) + "-Lesson" + std::to_string(lesson) + extension;
}

// --- kept for the program's life ---
struct TakeFilesState {
  std::string loadedTakePath;   // the recording file whose take is in RecordingBuffer; empty for none
  TakeFileIdentity loadedTake;  // that file as it was read
};
TakeFilesState TakeFiles;

bool writeWhole(int fd, const void* bytes, size_t size) {
  const uint8_t* at = static_cast<const uint8_t*>(bytes);
  while (size > 0) {
    const ssize_t written = write(fd, at, size);
    if (written <= 0) return false;
    at += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}
}  // namespace

std::string recordingFileName(int32_t userIndex, int32_t lesson) { return takeName(userIndex, lesson, ".raw"); }
std::string recordingExportName(int32_t userIndex, int32_t lesson) { return takeName(userIndex, lesson, ".wav"); }
std::string recordingFilePath() { return DataFolder + RecordingsFolderName + recordingFileName(CurrentUserIndex, CurrentLesson); }
std::string recordingExportPath() { return DataFolder + RecordingsFolderName + recordingExportName(CurrentUserIndex, CurrentLesson); }

void fillRecordingWavHeader(int32_t sampleCount, uint8_t (&header)[RecordingWavHeaderBytes]) {
  const uint32_t dataBytes = static_cast<uint32_t>(sampleCount) * BytesPerSample;
  putText(header + 0, "RIFF");
  put32(header + 4, dataBytes + HeaderBytesCounted);
  putText(header + 8, "WAVE");
  putText(header + 12, "fmt ");
  put32(header + 16, FormatChunkBytes);
  put16(header + 20, PcmFormat);
  put16(header + 22, MonoChannels);
  put32(header + 24, SampleRate);
  put32(header + 28, SampleRate * BytesPerSample);
  put16(header + 32, MonoChannels * BytesPerSample);
  put16(header + 34, BitsPerSample);
  putText(header + 36, "data");
  put32(header + 40, dataBytes);
}

// A read that fails may have overwritten part of the recording: it is no file's take any more.
bool loadRecording() {
  const std::string path = recordingFilePath();
  TakeFiles.loadedTakePath.clear();
  const TakeFileRead read = readTakeFile(path, RecordingBuffer, RecordingCapacity);
  if (read.status != TakeFileStatus::Read) return false;
  analyseTake(read.sampleCount);
  TakeFiles.loadedTakePath = path;
  TakeFiles.loadedTake = read.identity;
  return true;
}

bool exportRecordingWav(const std::string& name) {
  const int32_t count = std::min(std::max(ExportSampleCount, 0), RecordingCapacity);
  uint8_t header[RecordingWavHeaderBytes];
  fillRecordingWavHeader(count, header);
  // Recordings/ is made the user's alone, whatever the umask; its folder ResourceFiles/ is there since the start.
  const std::string folder = std::filesystem::path(name).parent_path().string();
  const int made = folder.empty() ? 0 : platform::makePrivateFolder(folder);
  if (made != 0 && made != EEXIST) return false;
  const size_t sampleBytes = static_cast<size_t>(count) * sizeof(RecordingBuffer[0]);
  const FileFault fault = replaceFile(name, sizeof header + sampleBytes, [&](int fd) {
    return writeWhole(fd, header, sizeof header) && writeWhole(fd, RecordingBuffer, sampleBytes);
  });
  if (fault != FileFault::None) return false;
  // The alert line keeps the first 255 characters.
  setAlert(ExportedLine + name, "", "");
  return true;
}

// The recording holds the take of path while the file there is the one read, unchanged since.
static bool holdsTakeOf(const std::string& path) {
  TakeFileIdentity now;
  return TakeFiles.loadedTakePath == path && takeFileIdentity(path, now) && now == TakeFiles.loadedTake;
}

TakeExport exportLessonTake() {
  const std::string takePath = recordingFilePath();
  if (!holdsTakeOf(takePath) && !loadRecording()) {
    std::error_code fault;
    return std::filesystem::exists(std::filesystem::symlink_status(takePath, fault)) ? TakeExport::Unreadable
                                                                                      : TakeExport::NoTake;
  }
  // A header without samples is no export: it would only replace an earlier one.
  if (ExportSampleCount <= 0) return TakeExport::NoTake;
  return exportRecordingWav(recordingExportPath()) ? TakeExport::Exported : TakeExport::NotWritten;
}
