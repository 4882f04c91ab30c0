// The files of a take: the recording file a replay loads and the WAV file the replay options export, both kept
// in the data folder's ResourceFiles/Recordings/ under names made of the user's index and the lesson number.
#pragma once

#include <cstdint>
#include <string>

inline constexpr char RecordingsFolderName[] = "ResourceFiles/Recordings/";
inline constexpr int32_t RecordingWavHeaderBytes = 44;

// "Take-User3-Lesson2.raw" and "Take-User3-Lesson2.wav".
std::string recordingFileName(int32_t userIndex, int32_t lesson);
std::string recordingExportName(int32_t userIndex, int32_t lesson);
// Their paths for the current user and lesson.
std::string recordingFilePath();
std::string recordingExportPath();

// The 44-byte header of a 16-bit mono PCM WAV file at 44,100 Hz of sampleCount samples.
void fillRecordingWavHeader(int32_t sampleCount, uint8_t (&header)[RecordingWavHeaderBytes]);

// Reads the current recording file into RecordingBuffer and analyses the take. False when the file is missing
// or cannot be read: then the take analysed before stays the take, though no longer as any file's take.
bool loadRecording();
// Writes the first ExportSampleCount samples of the recording as a WAV file through a temporary file beside it
// and shows the alert that says where. False when it cannot be written: an earlier file stays whole.
bool exportRecordingWav(const std::string& name);

enum class TakeExport {
  Exported,    // written, and the alert says where
  NoTake,      // the user has no recording of the lesson, or an empty one
  Unreadable,  // the recording file is there but cannot be read (or is no regular file)
  NotWritten,  // the WAV file cannot be written
};
// The Export button: the current user's take of the current lesson, as its recording file is now, written whole
// to its WAV file. A take that is not the one in the recording (nothing loaded since the start, another user's
// or lesson's, or a file deleted, replaced or changed since it was read) is loaded and analysed first. Whenever
// nothing is exported, an earlier WAV file stays as it was.
TakeExport exportLessonTake();
