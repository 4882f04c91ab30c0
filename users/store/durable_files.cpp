// Crash-safe file replacement, the redo journal and change ranges.
#include "users/store/durable_files.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "shell/halt.h"

namespace {

// writeNonZeroPages compares each 4096-byte page with ZeroPage and skips the all-zero ones, so a
// copy leaves holes where the source reads as zeros; the last page of a size may be shorter.
constexpr size_t PageSize = 4096;          // holes are left in whole pages of zeros
// appendChangedRanges compares old and new bytes 64 at a time, so a single changed byte at offset
// 70 yields a range covering bytes 64..127.
constexpr size_t ChangeChunkSize = 64;     // granularity of change ranges
constexpr char TemporarySuffix[] = ".tmp";

// Journal: magic, range count, ranges (file byte, offset, length, bytes), BLAKE2b checksum of all before it.
constexpr char JournalMagic[8] = {'P', 'e', 'l', 'm', 'J', 'r', 'n', '1'};
// Each range head is a 1-byte file number, an 8-byte offset and a 4-byte length, all
// little-endian; with the 32-byte BLAKE2b checksum an empty journal is 8 + 4 + 32 = 44 bytes.
constexpr size_t JournalMagicSize = sizeof(JournalMagic);
constexpr size_t JournalCountSize = 4;
constexpr size_t JournalRangeHeadSize = 1 + 8 + 4;
constexpr size_t JournalChecksumSize = crypto_generichash_BYTES;

// Compared against by writeNonZeroPages; never written to.
const uint8_t ZeroPage[PageSize] = {};
// copyFileDurably reads and writes a file 1 MiB at a time, so a 2.5 MiB file goes as 1 MiB, 1 MiB
// and 0.5 MiB.
constexpr size_t CopyChunkSize = 1 << 20;  // bytes a copy holds in memory at once

// Shared by every step: failed writes it, haltNamingFile and copyFileDurably read errorText, and
// readJournal reads endedEarly.
struct DurableState {
  std::string errorText;      // of the last failed step
  bool endedEarly = false;    // the last failed step was a read that found the file's end, not an error
};
DurableState Durable;

// Notes the system's error of the step that just failed (or, when it reported none, what went wrong) and
// passes the fault on. Called before anything else can change errno.
FileFault failed(FileFault fault, int error = errno) {
  // True only when a read failed with errno still 0, which readFileBytes arranges by clearing
  // errno before each pread, so a pread returning 0 at end of file is told apart from a system
  // error.
  Durable.endedEarly = error == 0 && fault == FileFault::Read;
  if (error != 0) {
    Durable.errorText = std::strerror(error);
  } else {
    Durable.errorText = fault == FileFault::Read ? "the file ends early" : "no error reported by the system";
  }
  return fault;
}

// Gives the hook, when one is set, a named point between steps, such as between "temporary file
// written" and "renamed".
void stepDone(const char* step) {
  if (DurableStepHook != nullptr) DurableStepHook(step);
}

// sizeof(TemporarySuffix) is 5 with its terminator, so the path plus ".tmp" and a terminator must
// stay under PATH_MAX.
bool nameIsUsable(const std::string& path) {
  return !path.empty() && path.size() + sizeof(TemporarySuffix) < PATH_MAX;
}

// "a/b/c" gives "a/b", "/users" gives "/", and a bare "users" gives ".".
std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// An fsync of the folder makes a rename, link or unlink in it survive a crash; errno is put back
// to fsync's error so the caller reports that rather than close's.
bool syncFolderOf(const std::string& path) {
  const int fd = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  const int error = errno;
  const bool closed = close(fd) == 0;
  if (!synced) errno = error;
  return closed && synced;
}

// pwrite may write fewer bytes than asked, so the loop advances and retries, also after EINTR; it
// writes at an explicit offset and never moves the file position.
bool writeAll(int fd, const uint8_t* bytes, size_t size, uint64_t offset) {
  while (size > 0) {
    const ssize_t written = pwrite(fd, bytes, size, static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR) continue;
    // Setting ENOSPC gives failed a system error to report for a write that made no progress.
    if (written == 0) errno = ENOSPC;  // nothing written and no error: the disk took no more
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
    offset += static_cast<uint64_t>(written);
  }
  return true;
}

// Low byte first: a count of 3 in 4 bytes becomes 03 00 00 00, and getLittle reads it back the
// same way.
void putLittle(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
uint64_t getLittle(const uint8_t* in, int bytes) {
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(in[i]) << (8 * i);
  return value;
}

// sodium_init may run on every call; a failed init is reported as a failed checksum. The hash is
// unkeyed BLAKE2b of JournalChecksumSize bytes.
bool checksumOf(const uint8_t* bytes, size_t size, uint8_t (&checksum)[JournalChecksumSize]) {
  if (sodium_init() < 0) return false;
  return crypto_generichash(checksum, JournalChecksumSize, bytes, size, nullptr, 0) == 0;
}

}  // namespace

void (*DurableStepHook)(const char* step) = nullptr;

// Halts with the path joined to the text that failed recorded for the last failed step.
void haltNamingFile(int32_t stopNumber, const std::string& path) {
  haltWithStopText(0, stopNumber, path + ": " + Durable.errorText);
}

// None returns; Name and Create use their own stops; Write and Read share stops.write; any other
// value passes its own number as the first argument together with the bare path.
void haltOnFileFault(FileFault fault, const FileStops& stops, const std::string& path) {
  switch (fault) {
    case FileFault::None:
      return;
    case FileFault::Name:
      haltNamingFile(stops.name, path);
    case FileFault::Create:
      haltNamingFile(stops.create, path);
    case FileFault::Write:
    case FileFault::Read:
      haltNamingFile(stops.write, path);
    default:
      haltWithStopText(static_cast<int32_t>(fault), stops.write, path);
  }
}

std::string temporaryPathOf(const std::string& path) { return path + TemporarySuffix; }

bool writeAllBytes(int fd, const uint8_t* bytes, size_t size, uint64_t offset) {
  return writeAll(fd, bytes, size, offset);
}

// Skipped pages stay zero only because the file was already sized with ftruncate; a size of 10000
// gives pages of 4096, 4096 and 1808 bytes.
bool writeNonZeroPages(int fd, const uint8_t* bytes, size_t size, uint64_t offset) {
  for (size_t start = 0; start < size; start += PageSize) {
    const size_t length = std::min(PageSize, size - start);
    if (std::memcmp(bytes + start, ZeroPage, length) == 0) continue;
    if (!writeAll(fd, bytes + start, length, offset + start)) return false;
  }
  return true;
}

// A temporary left by an earlier crash may carry wider rights: it is removed, not reused.
FileFault writeTemporaryFile(const std::string& path, size_t size, const std::function<bool(int fd)>& writeContent) {
  if (!nameIsUsable(path)) return failed(FileFault::Name, ENAMETOOLONG);
  const std::string temporary = temporaryPathOf(path);
  // A missing temporary is fine; any other unlink error stops the step as a Create fault.
  if (unlink(temporary.c_str()) != 0 && errno != ENOENT) return failed(FileFault::Create);
  // O_EXCL with O_NOFOLLOW makes the open fail rather than write through anything that took the
  // name after the unlink.
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, PrivateFileMode);
  if (fd < 0) return failed(FileFault::Create);
  // The umask may have taken the user's own bits: a file of mode 000 would lock the user out of it.
  if (fchmod(fd, PrivateFileMode) != 0) {
    const int error = errno;
    close(fd);
    unlink(temporary.c_str());
    return failed(FileFault::Create, error);
  }
  // Cleared so a writeContent that fails without setting errno is reported as "no error reported
  // by the system".
  errno = 0;
  // ftruncate first sets the final size so the writer may skip zero pages; fsync before close puts
  // the data on disk before any rename can expose it.
  const bool written = ftruncate(fd, static_cast<off_t>(size)) == 0 && writeContent(fd) && fsync(fd) == 0;
  // Kept before close can overwrite errno; a failed write reports this, a failed close reports
  // close's own error.
  const int error = errno;
  const bool closed = close(fd) == 0;
  if (!written || !closed) {
    const int closeError = errno;
    unlink(temporary.c_str());
    return failed(FileFault::Write, written ? closeError : error);
  }
  stepDone("temporary file written");
  return FileFault::None;
}

// rename replaces the target in one step, so readers see either the old file or the whole new one;
// on failure the temporary is removed.
FileFault renameTemporaryFile(const std::string& path) {
  if (!nameIsUsable(path)) return failed(FileFault::Name, ENAMETOOLONG);
  const std::string temporary = temporaryPathOf(path);
  if (rename(temporary.c_str(), path.c_str()) == 0) {
    stepDone("renamed");
    return FileFault::None;
  }
  const int error = errno;
  unlink(temporary.c_str());
  return failed(FileFault::Write, error);
}

FileFault syncFolderOfFile(const std::string& path) {
  if (!syncFolderOf(path)) return failed(FileFault::Write);
  stepDone("folder synced");
  return FileFault::None;
}

// Steps run in order, each only after the previous one succeeded, and the first fault is returned;
// without the folder sync the rename itself might not survive a crash.
FileFault replaceFile(const std::string& path, size_t size, const std::function<bool(int fd)>& writeContent) {
  FileFault fault = writeTemporaryFile(path, size, writeContent);
  if (fault == FileFault::None) fault = renameTemporaryFile(path);
  if (fault == FileFault::None) fault = syncFolderOfFile(path);
  return fault;
}

// Written whole rather than with holes: freeing a file of many small extents, as the rename does with the
// old file, is slow where the file system discards freed blocks at once.
FileFault replaceFileWithBytes(const std::string& path, const uint8_t* bytes, size_t size) {
  return replaceFile(path, size, [&](int fd) { return writeAll(fd, bytes, size, 0); });
}

// lstat does not follow a symbolic link; a missing path and one that is not a regular file both
// give -1.
int64_t fileSizeOf(const std::string& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return static_cast<int64_t>(status.st_size);
}

// True only when something exists at the path and is not a regular file; a missing path gives
// false.
bool holdsNoRegularFile(const std::string& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

// O_NONBLOCK only keeps a FIFO from holding the open; reads of a regular file ignore it.
int openRegularFileToRead(const std::string& path) {
  if (!nameIsUsable(path)) {
    failed(FileFault::Name, ENAMETOOLONG);
    return -1;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    failed(FileFault::Create);
    return -1;
  }
  struct stat status;
  const bool measured = fstat(fd, &status) == 0;
  if (!measured || !S_ISREG(status.st_mode)) {
    // A failed fstat reports its own errno; a directory reports EISDIR and any other non-regular
    // kind EINVAL.
    const int error = !measured ? errno : (S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    close(fd);
    failed(FileFault::Create, error);
    return -1;
  }
  return fd;
}

// errno is cleared before each pread so that a pread returning 0 at end of file reaches failed
// with error 0 and is marked as endedEarly.
FileFault readFileBytes(int fd, uint64_t offset, uint8_t* bytes, size_t size) {
  while (size > 0) {
    errno = 0;
    const ssize_t got = pread(fd, bytes, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return failed(FileFault::Read);
    bytes += got;
    size -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return FileFault::None;
}

// Asks the file system where data lies and reads only that, zero-filling holes without reading
// them.
FileFault readSparseFileBytes(int fd, uint64_t offset, uint8_t* bytes, size_t size) {
  const uint64_t end = offset + size;
  uint64_t at = offset;
  while (at < end) {
    errno = 0;
    const off_t data = lseek(fd, static_cast<off_t>(at), SEEK_DATA);
    // No data from here to the end of the file: the rest is one hole.
    const uint64_t dataStart = data < 0 ? end : std::min<uint64_t>(static_cast<uint64_t>(data), end);
    // Any SEEK_DATA error other than ENXIO (no data past this point) falls back to a plain read of
    // the rest.
    if (data < 0 && errno != ENXIO) return readFileBytes(fd, at, bytes + (at - offset), end - at);
    std::memset(bytes + (at - offset), 0, dataStart - at);
    if (dataStart == end) break;
    const off_t hole = lseek(fd, static_cast<off_t>(dataStart), SEEK_HOLE);
    // A failed SEEK_HOLE treats everything up to the end as data.
    const uint64_t dataEnd = hole < 0 ? end : std::min<uint64_t>(static_cast<uint64_t>(hole), end);
    if (readFileBytes(fd, dataStart, bytes + (dataStart - offset), dataEnd - dataStart) != FileFault::None) {
      return FileFault::Read;
    }
    at = dataEnd;
  }
  return FileFault::None;
}

FileFault readFileBytes(const std::string& path, uint64_t offset, uint8_t* bytes, size_t size) {
  if (!nameIsUsable(path)) return failed(FileFault::Name, ENAMETOOLONG);
  const int fd = openRegularFileToRead(path);
  // openRegularFileToRead has already recorded the error, so the fault is returned without calling
  // failed again.
  if (fd < 0) return FileFault::Create;
  const FileFault fault = readFileBytes(fd, offset, bytes, size);
  close(fd);
  return fault;
}

FileFault removeFileDurably(const std::string& path) {
  if (!nameIsUsable(path)) return failed(FileFault::Name, ENAMETOOLONG);
  // A file already gone counts as removed, and its folder is then not synced.
  if (unlink(path.c_str()) != 0) return errno == ENOENT ? FileFault::None : failed(FileFault::Write);
  stepDone("removed");
  return syncFolderOfFile(path);
}

FileFault moveFileDurably(const std::string& from, const std::string& to) {
  if (!nameIsUsable(from) || !nameIsUsable(to)) return failed(FileFault::Name, ENAMETOOLONG);
  if (rename(from.c_str(), to.c_str()) != 0) return failed(FileFault::Write);
  stepDone("moved");
  // Both folders are synced because the move may cross folders, the destination's first.
  if (!syncFolderOf(to) || !syncFolderOf(from)) return failed(FileFault::Write);
  return FileFault::None;
}

FileFault linkFileDurably(const std::string& from, const std::string& to) {
  if (!nameIsUsable(from) || !nameIsUsable(to)) return failed(FileFault::Name, ENAMETOOLONG);
  // An existing destination reports Create so callers can tell it apart from other link failures.
  if (link(from.c_str(), to.c_str()) != 0) return failed(errno == EEXIST ? FileFault::Create : FileFault::Write);
  stepDone("linked");
  return syncFolderOfFile(to);
}

FileFault copyFileDurably(const std::string& from, const std::string& to) {
  const int source = openRegularFileToRead(from);
  if (source < 0) return FileFault::Read;
  // A negative size means the path no longer names a regular file and is reported as a Read fault.
  const int64_t size = fileSizeOf(from);
  std::vector<uint8_t> chunk(CopyChunkSize);
  FileFault fault = size < 0 ? failed(FileFault::Read, ENOENT) : FileFault::None;
  // writeTemporaryFile records its own Write error after the writer returns false, so the source's
  // read error is saved here and restored below as a Read fault.
  std::string readFault;  // the source's, when reading it failed
  if (fault == FileFault::None) {
    fault = writeTemporaryFile(to, static_cast<size_t>(size), [&](int fd) {
      for (uint64_t at = 0; at < static_cast<uint64_t>(size); at += CopyChunkSize) {
        const size_t length = static_cast<size_t>(std::min<uint64_t>(CopyChunkSize, static_cast<uint64_t>(size) - at));
        if (readSparseFileBytes(source, at, chunk.data(), length) != FileFault::None) {
          readFault = Durable.errorText;
          return false;
        }
        if (!writeNonZeroPages(fd, chunk.data(), length, at)) return false;
      }
      return true;
    });
  }
  // The source is closed before the rename and folder sync, on success and on failure alike.
  close(source);
  if (!readFault.empty()) {
    Durable.errorText = readFault;
    return FileFault::Read;
  }
  if (fault == FileFault::None) fault = renameTemporaryFile(to);
  if (fault == FileFault::None) fault = syncFolderOfFile(to);
  return fault;
}

// Two ranges of 64 and 128 bytes give 44 + 2 × 13 + 192 = 262 bytes.
uint64_t journalSizeOf(const std::vector<FileRange>& ranges) {
  uint64_t size = JournalMagicSize + JournalCountSize + JournalChecksumSize;
  for (const FileRange& range : ranges) size += JournalRangeHeadSize + range.bytes.size();
  return size;
}

// The size is checked before anything is built; replaceFile then writes the journal whole, so a
// reader finds either the previous journal or the complete new one.
FileFault writeJournal(const std::string& path, const std::vector<FileRange>& ranges, uint64_t maxSize) {
  if (journalSizeOf(ranges) > maxSize) return failed(FileFault::Write, EFBIG);
  std::vector<uint8_t> journal(JournalMagic, JournalMagic + JournalMagicSize);
  // The count goes in 4 bytes, each file number in 1 and each length in 4, the widths parseJournal
  // reads back.
  putLittle(journal, ranges.size(), JournalCountSize);
  for (const FileRange& range : ranges) {
    putLittle(journal, range.file, 1);
    putLittle(journal, range.offset, 8);
    putLittle(journal, range.bytes.size(), 4);
    journal.insert(journal.end(), range.bytes.begin(), range.bytes.end());
  }
  uint8_t checksum[JournalChecksumSize];
  // errno 0 reports the failure as "no error reported by the system".
  if (!checksumOf(journal.data(), journal.size(), checksum)) return failed(FileFault::Write, 0);
  journal.insert(journal.end(), checksum, checksum + JournalChecksumSize);
  return replaceFile(path, journal.size(), [&](int fd) { return writeAll(fd, journal.data(), journal.size(), 0); });
}

namespace {
bool parseJournal(const std::vector<uint8_t>& journal, const uint64_t (&fileSizes)[JournalFileCount],
                  std::vector<FileRange>& ranges);
}  // namespace

// The size is checked before anything is allocated: a planted journal of any size costs nothing.
JournalState readJournal(const std::string& path, const uint64_t (&fileSizes)[JournalFileCount], uint64_t maxSize,
                         std::vector<FileRange>& ranges) {
  // Cleared first so a caller never sees ranges from an earlier read, whatever the result.
  ranges.clear();
  // Checked before fileSizeOf, which gives -1 for a missing path and for a non-regular one alike;
  // only a truly missing journal is Missing.
  if (holdsNoRegularFile(path)) return JournalState::Damaged;
  const int64_t size = fileSizeOf(path);
  if (size < 0) return JournalState::Missing;
  if (static_cast<uint64_t>(size) > maxSize) return JournalState::Oversized;
  // Too short to hold the magic, the count and the checksum.
  if (size < static_cast<int64_t>(JournalMagicSize + JournalCountSize + JournalChecksumSize)) {
    return JournalState::Damaged;
  }
  // A journal that cannot be opened or read may still hold a decided change: only what reads back is judged.
  const int fd = openRegularFileToRead(path);
  if (fd < 0) return JournalState::Unreadable;
  std::vector<uint8_t> journal(static_cast<size_t>(size));
  const FileFault fault = readFileBytes(fd, 0, journal.data(), journal.size());
  close(fd);
  // A read that found the end early means the file shrank after it was measured and counts as
  // Damaged; any other read error leaves it Unreadable.
  if (fault != FileFault::None) return Durable.endedEarly ? JournalState::Damaged : JournalState::Unreadable;
  if (parseJournal(journal, fileSizes, ranges)) return JournalState::Read;
  // parseJournal may have added ranges before it failed.
  ranges.clear();
  return JournalState::Damaged;
}

namespace {
bool parseJournal(const std::vector<uint8_t>& journal, const uint64_t (&fileSizes)[JournalFileCount],
                  std::vector<FileRange>& ranges) {
  // readJournal has already checked the size against the 44-byte minimum, so this cannot
  // underflow.
  const size_t body = journal.size() - JournalChecksumSize;
  uint8_t checksum[JournalChecksumSize];
  // The checksum is compared before anything in the body is trusted.
  if (!checksumOf(journal.data(), body, checksum)) return false;
  if (std::memcmp(checksum, journal.data() + body, JournalChecksumSize) != 0) return false;
  if (std::memcmp(journal.data(), JournalMagic, JournalMagicSize) != 0) return false;

  size_t at = JournalMagicSize;
  const uint64_t count = getLittle(journal.data() + at, JournalCountSize);
  at += JournalCountSize;
  // The count is not bounded on its own; each pass checks the room left, so an oversized count
  // fails at the first short head.
  for (uint64_t i = 0; i < count; ++i) {
    // at never passes body, so the subtraction stays non-negative.
    if (body - at < JournalRangeHeadSize) return false;
    FileRange range;
    range.file = journal[at];
    range.offset = getLittle(journal.data() + at + 1, 8);
    const uint64_t length = getLittle(journal.data() + at + 9, 4);
    at += JournalRangeHeadSize;
    if (range.file >= JournalFileCount || length > body - at) return false;
    // The range must lie within the current size of its file; comparing against the size minus the
    // offset avoids overflowing their sum.
    if (range.offset > fileSizes[range.file] || length > fileSizes[range.file] - range.offset) return false;
    range.bytes.assign(journal.begin() + static_cast<ptrdiff_t>(at), journal.begin() + static_cast<ptrdiff_t>(at + length));
    at += length;
    ranges.push_back(std::move(range));
  }
  // Bytes left after the last range make the journal Damaged.
  return at == body;
}
}  // namespace

// A kill between two ranges leaves the file torn; the journal, written before, mends it at the next start.
// O_NONBLOCK only keeps a FIFO put in the file's place from holding the open.
FileFault writeRangesInPlace(const std::string& path, const std::vector<FileRange>& ranges, uint8_t file) {
  if (!nameIsUsable(path)) return failed(FileFault::Name, ENAMETOOLONG);
  // Opened without O_CREAT, so a missing file is a Create fault rather than a new file.
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return failed(FileFault::Create);
  bool written = true;
  bool first = true;
  for (const FileRange& range : ranges) {
    if (range.file != file) continue;
    written = writeAll(fd, range.bytes.data(), range.bytes.size(), range.offset);
    if (!written) break;
    // Gives the hook a point where the file holds some ranges but not yet all of them.
    if (first) stepDone("first range written");
    first = false;
  }
  // The data is synced even when no range belonged to this file.
  written = written && fdatasync(fd) == 0;
  const int error = errno;
  const bool closed = close(fd) == 0;
  if (!written || !closed) return failed(FileFault::Write, written ? errno : error);
  stepDone("ranges written");
  return FileFault::None;
}

// A size of 256 whose chunks 0, 1 and 3 differ gives two ranges, bytes 0..127 and 192..255, each
// shifted by baseOffset and holding the new bytes.
void appendChangedRanges(uint8_t file, uint64_t baseOffset, const uint8_t* oldBytes, const uint8_t* newBytes,
                         size_t size, std::vector<FileRange>& ranges) {
  size_t at = 0;
  while (at < size) {
    const size_t length = std::min(ChangeChunkSize, size - at);
    if (std::memcmp(oldBytes + at, newBytes + at, length) == 0) {
      at += length;
      continue;
    }
    // A run of differing chunks becomes one range.
    size_t end = at + length;
    while (end < size) {
      const size_t next = std::min(ChangeChunkSize, size - end);
      if (std::memcmp(oldBytes + end, newBytes + end, next) == 0) break;
      end += next;
    }
    ranges.push_back(FileRange{file, baseOffset + at, std::vector<uint8_t>(newBytes + at, newBytes + end)});
    at = end;
  }
}

// Copies the part of each range of this file that falls inside the window, later ranges
// overwriting earlier ones: a 50-byte range at 100 over a window starting at 120 copies 30 bytes
// to bytes[0].
void overlayRanges(const std::vector<FileRange>& ranges, uint8_t file, uint64_t offset, uint8_t* bytes, size_t size) {
  const uint64_t end = offset + size;
  for (const FileRange& range : ranges) {
    if (range.file != file) continue;
    const uint64_t rangeEnd = range.offset + range.bytes.size();
    const uint64_t from = std::max(offset, range.offset);
    const uint64_t to = std::min(end, rangeEnd);
    if (from >= to) continue;
    std::memcpy(bytes + (from - offset), range.bytes.data() + (from - range.offset), to - from);
  }
}
