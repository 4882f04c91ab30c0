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
// Returns on FileFault::None; any other fault ends the program through haltWithStopText with hint 0, the
// path of the file it concerns and the system's error text of the failed step.
void haltOnFileFault(FileFault fault, const FileStops& stops, const std::string& path);
// Ends the program with stopNumber and hint 0, naming the file and the system's error text of the last
// failed step of these routines ("No space left on device"), or what went wrong when the system reported
// nothing ("the file ends early").
[[noreturn]] void haltNamingFile(int32_t stopNumber, const std::string& path);

// --- kept for the program's life ----------------------------------------------------------------------
// Called after each step that makes a save or a repair last (a temporary file synced, a rename, a range
// written in place, a removal, a file kept aside), with the step's name. Null in the program; the crash
// test's saver ends itself there, one step further each run.
extern void (*DurableStepHook)(const char* step);

// A run of new bytes for one of the files a journal covers.
struct FileRange {
  uint8_t file;     // JournalFile
  uint64_t offset;  // in that file
  std::vector<uint8_t> bytes;
};
// A journal names its files by these numbers; journals of builds that knew only the first two read the same.
enum JournalFile : uint8_t { JournalUsersFile = 0, JournalTimeLine = 1, JournalScoreFile = 2, JournalFileCount = 3 };

// The temporary name beside a file that replaceFile writes before renaming it.
std::string temporaryPathOf(const std::string& path);

// Files are created readable and writable by their owner only, whatever the umask: they hold the admin
// password's hash and every user's statistics.
inline constexpr unsigned PrivateFileMode = 0600;

// Writes `size` bytes produced by writeContent into the temporary file beside path (its unwritten parts are
// holes that read as zeros) and syncs it; path itself is not touched. On failure the temporary is removed.
FileFault writeTemporaryFile(const std::string& path, size_t size, const std::function<bool(int fd)>& writeContent);
// Renames the temporary file beside path over path, without syncing the folder.
FileFault renameTemporaryFile(const std::string& path);
// Syncs the folder that holds path, so that its renames and removals last.
FileFault syncFolderOfFile(const std::string& path);

// Replaces the file at path with `size` bytes produced by writeContent into a temporary file of that size
// (its unwritten parts are holes that read as zeros). The temporary file is synced, renamed over path and
// the folder synced; on failure the old file stays as it was and the temporary file is removed.
FileFault replaceFile(const std::string& path, size_t size, const std::function<bool(int fd)>& writeContent);
// The same for bytes held in memory.
FileFault replaceFileWithBytes(const std::string& path, const uint8_t* bytes, size_t size);
// pwrite of all the bytes.
bool writeAllBytes(int fd, const uint8_t* bytes, size_t size, uint64_t offset);
// pwrite of the bytes that are not in all-zero pages (the file is new, so skipped pages read as zeros).
bool writeNonZeroPages(int fd, const uint8_t* bytes, size_t size, uint64_t offset);

// Size of the regular file in bytes, -1 when there is none (missing, or a link, a folder, a FIFO..).
int64_t fileSizeOf(const std::string& path);
// True when something other than a regular file stands at path: a symbolic link (never followed), a folder,
// a FIFO or a device.
bool holdsNoRegularFile(const std::string& path);
// Opens a regular file for reading without following a link or waiting on a FIFO; -1 (its reason kept for
// haltNamingFile) when it cannot be opened or is no regular file.
int openRegularFileToRead(const std::string& path);
// Reads exactly size bytes at offset; Read when the file is shorter.
FileFault readFileBytes(const std::string& path, uint64_t offset, uint8_t* bytes, size_t size);
FileFault readFileBytes(int fd, uint64_t offset, uint8_t* bytes, size_t size);

// The same for a sparse file: holes are filled with zeros without reading them. The range must lie inside
// the file.
FileFault readSparseFileBytes(int fd, uint64_t offset, uint8_t* bytes, size_t size);

// Removes the file (a missing one is no fault) and syncs its folder.
FileFault removeFileDurably(const std::string& path);
// Moves the file to `to` (in the same file system) and syncs both folders.
FileFault moveFileDurably(const std::string& from, const std::string& to);
// Gives the file at `from` the second name `to` (a hard link, in the same file system) and syncs the folder
// of `to`; `from` stays as it is. Create when `to` exists already.
FileFault linkFileDurably(const std::string& from, const std::string& to);
// Copies the regular file at `from` to a new file `to` (holes stay holes), through a synced temporary file and
// a rename; `from` stays as it is. Read when `from` cannot be opened or read, another fault when `to` cannot be
// made.
FileFault copyFileDurably(const std::string& from, const std::string& to);

// --- redo journal ---------------------------------------------------------------------------------
// The bytes a journal of these ranges takes.
uint64_t journalSizeOf(const std::vector<FileRange>& ranges);
// Writes the ranges as a journal at path (through a temporary file and a rename): once this returns None the
// change is decided, and replaying the journal brings the files to it whatever state they were left in.
// A journal larger than maxSize is not written (Write): its reader would take it for damage.
FileFault writeJournal(const std::string& path, const std::vector<FileRange>& ranges, uint64_t maxSize);
// What readJournal found.
enum class JournalState {
  Read,      // read whole: its ranges are the decided change
  Missing,   // no journal
  Damaged,    // cut short, failing its checksum or naming a range outside the given file sizes
  Oversized,  // larger than any save writes: not even read
  Unreadable  // there, but opening or reading it failed (no right to read it, an I/O error): nothing is known
};
// Reads a journal of at most maxSize bytes; ranges are filled only when it is Read. Something other than a
// regular file in its place is Damaged. When it is Unreadable, haltNamingFile gives the system's reason.
JournalState readJournal(const std::string& path, const uint64_t (&fileSizes)[JournalFileCount], uint64_t maxSize,
                         std::vector<FileRange>& ranges);
// Writes the ranges of one file in place and syncs the file; a link in place of the file is not followed.
FileFault writeRangesInPlace(const std::string& path, const std::vector<FileRange>& ranges, uint8_t file);

// --- changes as ranges ------------------------------------------------------------------------------
// Appends the runs of 64-byte chunks in which newBytes differ from oldBytes, as ranges of `file` at
// baseOffset. Equal inputs append nothing.
void appendChangedRanges(uint8_t file, uint64_t baseOffset, const uint8_t* oldBytes, const uint8_t* newBytes,
                         size_t size, std::vector<FileRange>& ranges);
// Lays the ranges of `file` (in order, later ones winning) over bytes that hold the file at offset.
void overlayRanges(const std::vector<FileRange>& ranges, uint8_t file, uint64_t offset, uint8_t* bytes, size_t size);
