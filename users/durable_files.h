// Saving files so that no crash can tear them: whole files are replaced through a synced temporary file,
// changes in place go through a synced redo journal that the next start replays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The step at which a file operation failed; the caller halts with its own stop number for it.
enum class FileFault {
  None,
  Name,    // the path cannot name a file
  Create,  // the file cannot be created or opened
  Write,   // writing, syncing, renaming or removing failed
  Read,    // reading failed or found fewer bytes
};

// The stop numbers with which a caller ends the program for each FileFault.
struct FileStops {
  int32_t name;    // FileFault::Name
  int32_t create;  // FileFault::Create
  int32_t write;   // FileFault::Write and FileFault::Read
};
// Returns on FileFault::None; any other fault ends the program through haltWithStop with hint 0.
void haltOnFileFault(FileFault fault, const FileStops& stops);

// A run of new bytes for one of the files a journal covers.
struct FileRange {
  uint8_t file;     // JournalFile
  uint64_t offset;  // in that file
  std::vector<uint8_t> bytes;
};
enum JournalFile : uint8_t { JournalUsersFile = 0, JournalTimeLine = 1, JournalFileCount = 2 };

// The temporary name beside a file that replaceFile writes before renaming it.
std::string temporaryPathOf(const std::string& path);

// Replaces the file at path with `size` bytes produced by writeContent into a temporary file of that size
// (its unwritten parts are holes that read as zeros). The temporary file is synced, renamed over path and
// the folder synced; on failure the old file stays as it was and the temporary file is removed.
FileFault replaceFile(const std::string& path, size_t size, const std::function<bool(int fd)>& writeContent);
// The same for bytes held in memory.
FileFault replaceFileWithBytes(const std::string& path, const uint8_t* bytes, size_t size);
// pwrite of the bytes that are not in all-zero pages (the file is new, so skipped pages read as zeros).
bool writeNonZeroPages(int fd, const uint8_t* bytes, size_t size, uint64_t offset);

// Size of the file in bytes, -1 when it does not exist or cannot be measured.
int64_t fileSizeOf(const std::string& path);
// Reads exactly size bytes at offset; Read when the file is shorter.
FileFault readFileBytes(const std::string& path, uint64_t offset, uint8_t* bytes, size_t size);
FileFault readFileBytes(int fd, uint64_t offset, uint8_t* bytes, size_t size);

// The same for a sparse file: holes are filled with zeros without reading them. The range must lie inside
// the file.
FileFault readSparseFileBytes(int fd, uint64_t offset, uint8_t* bytes, size_t size);

// Removes the file (a missing one is no fault) and syncs its folder.
FileFault removeFileDurably(const std::string& path);

// --- redo journal ---------------------------------------------------------------------------------
// Writes the ranges as a journal at path (through a temporary file and a rename): once this returns None the
// change is decided, and replaying the journal brings the files to it whatever state they were left in.
FileFault writeJournal(const std::string& path, const std::vector<FileRange>& ranges);
// Reads a journal; false when it is missing, cut short, fails its checksum or names a range outside
// the given file sizes (by JournalFile).
bool readJournal(const std::string& path, const uint64_t (&fileSizes)[JournalFileCount], std::vector<FileRange>& ranges);
// Writes the ranges of one file in place and syncs the file.
FileFault writeRangesInPlace(const std::string& path, const std::vector<FileRange>& ranges, uint8_t file);

// --- changes as ranges ------------------------------------------------------------------------------
// Appends the runs of 64-byte chunks in which newBytes differ from oldBytes, as ranges of `file` at
// baseOffset. Equal inputs append nothing.
void appendChangedRanges(uint8_t file, uint64_t baseOffset, const uint8_t* oldBytes, const uint8_t* newBytes,
                         size_t size, std::vector<FileRange>& ranges);
// Lays the ranges of `file` (in order, later ones winning) over bytes that hold the file at offset.
void overlayRanges(const std::vector<FileRange>& ranges, uint8_t file, uint64_t offset, uint8_t* bytes, size_t size);
