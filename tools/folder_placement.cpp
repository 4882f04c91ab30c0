// The work folder beside the target, the stamp, and the move into place.
#include "tools/folder_placement.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

#include "tools/folder_layout.h"
#include "tools/generation_failure.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* Where = "writeFolderInPlace";
constexpr const char* WorkFolderMark = ".partial-";
constexpr size_t LongestProcessId = 9;  // digits
constexpr int MostLinkHops = 40;        // as the system follows them before it says ELOOP
constexpr const char* UnfinishedMarkText =
    "pelmora-data was replacing this folder's entries and did not finish: its next run does\n";

[[noreturn]] void fail(const std::string& detail) { failGeneration(Where, detail); }

std::string reasonOf(int error) { return std::strerror(error); }

// The path as given, absolute and without a trailing slash; empty with the reason when there is none.
fs::path placeOf(const std::string& folder, std::error_code& error) {
  fs::path place = fs::absolute(folder, error).lexically_normal();
  if (!place.has_filename()) place = place.parent_path();
  return place;
}

std::string workPrefix(const fs::path& place) { return "." + place.filename().string() + WorkFolderMark; }

bool isRunning(pid_t process) { return kill(process, 0) == 0 || errno == EPERM; }

void removeEverything(const fs::path& path) {
  std::error_code error;
  fs::remove_all(path, error);
  if (error) fail("cannot remove " + path.string() + ": " + error.message());
}

void moveEntry(const fs::path& from, const fs::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0)
    fail("cannot move " + from.string() + " to " + to.string() + ": " + reasonOf(errno));
}

// A folder's entries (or a file) on the disk. A file system that cannot flush a folder (EINVAL) keeps them as
// it can: no reason to fail a whole generation.
void flushToDisk(const fs::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail("cannot flush " + path.string() + ": " + reasonOf(errno));
  const bool flushed = fsync(fd) == 0 || errno == EINVAL;
  const int error = errno;
  close(fd);
  if (!flushed) fail("cannot flush " + path.string() + ": " + reasonOf(error));
}

// Every file and folder below the folder on the disk, in one call: a flush per file took seconds on a busy
// machine.
void flushFileSystemOf(const fs::path& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || syncfs(fd) != 0) fail("cannot flush " + folder.string() + ": " + reasonOf(errno));
  close(fd);
}

// The folder a path leads to, links followed (a data folder moved to another disk is often a link to it), so
// that the work folder can lie on its file system. A link that leads nowhere yet leads to where the folder is
// made.
struct Place {
  fs::path folder;
  bool existed = false;  // a folder already there: its entries are replaced one by one
};

Place placeFor(const std::string& given) {
  std::error_code error;
  fs::path path = placeOf(given, error);
  if (error) fail(given + ": " + error.message());
  struct stat status {};
  for (int hops = 0; lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode); ++hops) {
    if (hops == MostLinkHops) fail(path.string() + ": " + reasonOf(ELOOP));
    const fs::path target = fs::read_symlink(path, error);
    if (error) fail(path.string() + ": " + error.message());
    path = (target.is_absolute() ? target : path.parent_path() / target).lexically_normal();
    if (!path.has_filename()) path = path.parent_path();
  }
  Place place;
  if (stat(path.c_str(), &status) == 0) {
    if (!S_ISDIR(status.st_mode)) fail(path.string() + " is not a folder");
    place.existed = true;
    place.folder = fs::canonical(path, error);
  } else if (errno == ENOENT || errno == ENOTDIR) {
    // Made below; a parent that is no folder is named there.
    place.folder = fs::weakly_canonical(path, error);
  } else {
    fail(path.string() + ": " + reasonOf(errno));
  }
  if (error) fail(path.string() + ": " + error.message());
  return place;
}

// The names of the folder's entries, sorted.
std::vector<std::string> entriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    names.push_back(entry->path().filename().string());
  if (error) fail("cannot read " + folder.string() + ": " + error.message());
  std::sort(names.begin(), names.end());
  return names;
}

bool isFolder(const fs::path& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool isWritten(const FolderEntries& entries, const std::string& name) {
  return std::find(entries.written.begin(), entries.written.end(), name) != entries.written.end();
}

// A folder already there is written into only when it is empty or the generator's own: the move replaces
// entries by name, and a folder of the user's own (a mistyped path) would lose the user's files.
void requireOwnFolder(const fs::path& place, const FolderEntries& entries) {
  const std::vector<std::string> names = entriesOf(place);
  if (names.empty()) return;
  for (const std::string& name : names) {
    const bool users = name == entries.kept && isFolder(place / name);
    if (name == FolderStampName || name == UnfinishedMarkName || users) return;
  }
  const auto replaced =
      std::find_if(names.begin(), names.end(), [&](const std::string& name) { return isWritten(entries, name); });
  const std::string shown = replaced != names.end() ? *replaced : names.front();
  fail(place.string() + " is not a data folder: it holds " + shown + (isFolder(place / shown) ? "/" : "") +
       (replaced != names.end() ? ", which the generator would replace," : "") + " and neither " + FolderStampName +
       " nor " + entries.kept + "/; nothing in it was changed");
}

// A folder is emptied when it can be listed, and, when it holds anything, written and searched; so must every
// folder below it be. The first that cannot goes to `blocked` with the system's reason.
bool canEmpty(const fs::path& folder, fs::path& blocked, std::string& reason) {
  std::error_code error;
  std::vector<fs::path> folders;
  bool holdsAnything = false;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    holdsAnything = true;
    std::error_code kind;
    if (entry->is_directory(kind) && !entry->is_symlink(kind)) folders.push_back(entry->path());
  }
  if (!error && holdsAnything && faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    error.assign(errno, std::generic_category());
  if (error) {
    blocked = folder;
    reason = error.message();
    return false;
  }
  for (const fs::path& below : folders)
    if (!canEmpty(below, blocked, reason)) return false;
  return true;
}

// The folder must take the new entries and let go of every old one it replaces: found out before the work,
// which takes a minute, not after it has replaced half of them and every later run fails alike.
void requireReplaceable(const fs::path& place, const FolderEntries& entries) {
  // Asked, not tried: a refused run leaves even the folder's time as it was. The system answers for modes, ACLs
  // and a file system mounted read-only alike.
  if (faccessat(AT_FDCWD, place.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    fail("cannot write in " + place.string() + ": " + reasonOf(errno));
  for (const std::string& name : entries.written) {
    const fs::path old = place / name;
    struct stat status {};
    // A file goes with the right to write in the folder, found above.
    if (lstat(old.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) continue;
    fs::path blocked;
    std::string reason;
    if (!canEmpty(old, blocked, reason))
      fail("cannot replace " + old.string() + (blocked == old ? "" : " (" + blocked.string() + ")") + ": " + reason +
           "; nothing in " + place.string() + " was changed");
  }
}

// Beside the folder, on its file system, so that the move is a rename and a new folder arrives whole; inside
// it where its parent is another file system (a mount point) or cannot be written in.
fs::path workFolderFor(const Place& place) {
  const std::string name = workPrefix(place.folder) + std::to_string(getpid());
  const fs::path parent = place.folder.parent_path();
  if (!place.existed) return parent / name;
  struct stat self {}, above {};
  const bool beside = stat(place.folder.c_str(), &self) == 0 && stat(parent.c_str(), &above) == 0 &&
                      self.st_dev == above.st_dev && faccessat(AT_FDCWD, parent.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
  return (beside ? parent : place.folder) / name;
}

// Work folders in the folder (or beside it) whose process is gone: runs that never finished.
void removeAbandonedWorkFolders(const fs::path& folder, const fs::path& place) {
  const std::string prefix = workPrefix(place);
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > LongestProcessId || digits.find_first_not_of("0123456789") != std::string::npos)
      continue;
    if (!isRunning(static_cast<pid_t>(std::stol(digits)))) removeEverything(entry->path());
  }
}

// The mark goes to the disk before anything of the folder is removed.
void markUnfinished(const fs::path& place) {
  writeFileText((place / UnfinishedMarkName).string(), UnfinishedMarkText);
  flushToDisk(place);
}

constexpr size_t ChecksumChunkBytes = 1 << 20;  // read at once while a file's checksum is made
constexpr size_t ChecksumDigits = 8;             // a CRC-32 in hexadecimal
// Far above a real stamp (about 25 KB): a stamp that a link or a mistake made endless costs this much at most.
constexpr size_t LargestStamp = 1 << 20;
constexpr size_t LongestHeading = 64;  // characters of a generator's name and version
constexpr const char* StampEndWord = "end";

// Opens a file to read without waiting on it: a FIFO or a device in its place is refused, not read. -1 with
// errno set when it cannot be opened; -1 with errno 0 when it is no regular file.
int openRegularFile(const fs::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat status {};
  const bool examined = fstat(fd, &status) == 0;
  const int error = examined ? 0 : errno;
  if (examined && S_ISREG(status.st_mode)) return fd;
  close(fd);
  errno = error;
  return -1;
}

std::string openFault() { return errno == 0 ? "not a regular file" : std::strerror(errno); }

// Reads from fd into text, at most `most` bytes; false with errno set on a read error.
bool readUpTo(int fd, size_t most, std::string& text) {
  std::vector<char> chunk(ChecksumChunkBytes);
  while (text.size() < most) {
    const ssize_t got = read(fd, chunk.data(), std::min(chunk.size(), most - text.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    text.append(chunk.data(), static_cast<size_t>(got));
  }
  return true;
}

std::string hexOf(uLong crc) {
  char digits[ChecksumDigits + 1];
  std::snprintf(digits, sizeof digits, "%08lx", crc & 0xffffffffUL);
  return digits;
}

uLong crcOf(const char* bytes, size_t size) {
  return crc32_z(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes), static_cast<z_size_t>(size));
}

// The file's CRC-32 (zlib's), in ChecksumDigits lower-case hexadecimal digits; empty with the reason in `fault`
// when it cannot be read.
std::string checksumOf(const fs::path& path, std::string& fault) {
  const int fd = openRegularFile(path);
  if (fd < 0) {
    fault = openFault();
    return {};
  }
  std::vector<char> chunk(ChecksumChunkBytes);
  uLong crc = crc32(0L, Z_NULL, 0);
  for (;;) {
    const ssize_t got = read(fd, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      fault = std::strerror(errno);
      close(fd);
      return {};
    }
    if (got == 0) break;
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<z_size_t>(got));
  }
  close(fd);
  return hexOf(crc);
}

// "end <count> <checksum>": the count of files and the CRC-32 of the stamp's lines before it.
std::string endLineOf(size_t fileCount, const char* linesBefore, size_t size) {
  return std::string(StampEndWord) + " " + std::to_string(fileCount) + " " + hexOf(crcOf(linesBefore, size)) + "\n";
}

bool isChecksum(const std::string& text) {
  return text.size() == ChecksumDigits && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The heading, "<size> <checksum> <path>" for every file below the folder, by path, and last "end <count>
// <checksum>", the count of files and the CRC-32 of every line before it: a stamp cut short, or with a line
// lost, is told by it. The check reads a stamp to a bound: none larger is written. Every file and folder is on
// the disk with the stamp, before the move.
void writeStamp(const fs::path& folder, const std::string& heading) {
  std::vector<std::pair<std::string, uintmax_t>> files;
  std::error_code error;
  for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    std::error_code kind;
    if (entry->is_regular_file(kind))
      files.push_back({fs::relative(entry->path(), folder).generic_string(), entry->file_size(kind)});
    if (kind) fail("cannot read " + entry->path().string() + ": " + kind.message());
  }
  if (error) fail("cannot read " + folder.string() + ": " + error.message());
  std::sort(files.begin(), files.end());
  std::string text = heading + "\n";
  for (const auto& [name, size] : files) {
    std::string fault;
    const std::string checksum = checksumOf(folder / name, fault);
    if (checksum.empty()) fail("cannot read " + (folder / name).string() + ": " + fault);
    text += std::to_string(size) + " " + checksum + " " + name + "\n";
  }
  text += endLineOf(files.size(), text.data(), text.size());
  if (text.size() > LargestStamp)
    fail("the stamp of " + std::to_string(files.size()) + " files would take " + std::to_string(text.size()) +
         " bytes, more than the " + std::to_string(LargestStamp) + " that the check reads");
  writeFileText((folder / FolderStampName).string(), text);
  flushFileSystemOf(folder);
}

// Every entry the writer made was declared: only those were found replaceable, and only those replace.
void requireDeclaredEntries(const fs::path& work, const FolderEntries& entries) {
  for (const std::string& name : entriesOf(work))
    if (name != entries.kept && !isWritten(entries, name))
      fail("the writer made " + name + ", which it did not declare");
}

// Into a folder already there the mark goes first, then the stamp goes, and the stamp comes back last: an
// interruption in between leaves a folder without a stamp, which counts as half-made, and with the mark, which
// tells the next run that the folder is its own to finish.
void moveIntoPlace(const fs::path& work, const Place& place, const FolderEntries& entries) {
  if (!place.existed) {
    moveEntry(work, place.folder);
    flushToDisk(place.folder.parent_path());
    return;
  }
  markUnfinished(place.folder);
  removeEverything(place.folder / FolderStampName);
  flushToDisk(place.folder);
  for (const std::string& name : entriesOf(work)) {
    if (name == FolderStampName) continue;
    struct stat status {};
    if (name == entries.kept && stat((place.folder / name).c_str(), &status) == 0) continue;
    removeEverything(place.folder / name);
    moveEntry(work / name, place.folder / name);
  }
  flushToDisk(place.folder);
  moveEntry(work / FolderStampName, place.folder / FolderStampName);
  flushToDisk(place.folder);
  removeEverything(work);
  removeEverything(place.folder / UnfinishedMarkName);
  flushToDisk(place.folder);
}

bool isSafeListedName(const std::string& name) {
  return !name.empty() && !fs::path(name).is_absolute() && name.find("..") == std::string::npos;
}

bool isPlainByte(unsigned char c) { return c >= 0x20 && c < 0x7f; }

// Text from a file that may hold anything, fit for one line of a terminal: what is not printable shows as
// "\xNN".
std::string escaped(const std::string& text) {
  std::string shown;
  for (const unsigned char c : text) {
    if (isPlainByte(c) && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      shown += code;
    }
  }
  return shown;
}

bool isPrintable(const std::string& text) {
  return std::all_of(text.begin(), text.end(), isPlainByte);
}

struct ListedFile {
  uintmax_t size = 0;
  std::string checksum;
  std::string name;
};

constexpr const char* DamagedStamp = "the data folder's stamp is damaged";

// Reads the stamp whole and checks that it vouches for itself; its files go to `listed`. False with the
// reason when it cannot be read, names another generator, or is not whole as the generator wrote it.
bool readStamp(const fs::path& place, const std::string& heading, std::vector<ListedFile>& listed, std::string& reason) {
  const int fd = openRegularFile(place / FolderStampName);
  if (fd < 0 && errno == ENOENT) {
    reason = "the data folder is incomplete (it has no stamp)";
    return false;
  }
  if (fd < 0) {
    reason = errno == 0 ? std::string(DamagedStamp) + " (not a regular file)"
                        : std::string("the data folder's stamp cannot be read (") + std::strerror(errno) + ")";
    return false;
  }
  std::string text;
  const bool read = readUpTo(fd, LargestStamp + 1, text);
  const int readError = errno;
  close(fd);
  if (!read) {
    reason = std::string("the data folder's stamp cannot be read (") + std::strerror(readError) + ")";
    return false;
  }
  if (text.size() > LargestStamp) {
    reason = std::string(DamagedStamp) + " (larger than any stamp)";
    return false;
  }
  const std::string first = text.substr(0, text.find('\n'));
  if (first != heading) {
    const bool named = !first.empty() && first.size() <= LongestHeading && isPrintable(first) && first.size() < text.size();
    reason = named ? "the data folder was made by another generator (" + first + ")"
                   : std::string(DamagedStamp) + " (its first line names no generator: \"" +
                         escaped(first.substr(0, LongestHeading)) + "\")";
    return false;
  }
  // The last line vouches for the lines before it.
  const size_t lastStart = text.back() == '\n' && text.size() >= 2 ? text.rfind('\n', text.size() - 2) + 1 : 0;
  const size_t filesStart = first.size() + 1;
  if (lastStart < filesStart) {
    reason = std::string(DamagedStamp) + " (cut short)";
    return false;
  }
  const size_t count = static_cast<size_t>(std::count(text.begin() + static_cast<ptrdiff_t>(filesStart),
                                                      text.begin() + static_cast<ptrdiff_t>(lastStart), '\n'));
  if (text.compare(lastStart, std::string::npos, endLineOf(count, text.data(), lastStart)) != 0) {
    reason = std::string(DamagedStamp) + " (cut short, or its lines are not as the generator wrote them)";
    return false;
  }
  std::istringstream lines(text.substr(filesStart, lastStart - filesStart));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    ListedFile file;
    if (!(fields >> file.size >> file.checksum) || !isChecksum(file.checksum) || !std::getline(fields >> std::ws, file.name) ||
        !isSafeListedName(file.name)) {
      reason = DamagedStamp;
      return false;
    }
    listed.push_back(file);
  }
  return true;
}
}  // namespace

void writeFolderInPlace(const std::string& folder, const std::string& stampHeading, const FolderEntries& entries,
                        const FolderWriter& write) {
  if (folder.empty()) fail("no folder given");
  const Place place = placeFor(folder);
  const fs::path parent = place.folder.parent_path();
  if (place.existed) {
    requireOwnFolder(place.folder, entries);
    requireReplaceable(place.folder, entries);
  } else {
    createFolder(parent.string());
  }
  removeAbandonedWorkFolders(parent, place.folder);
  if (place.existed) removeAbandonedWorkFolders(place.folder, place.folder);
  const fs::path work = workFolderFor(place);
  // Registered before it is made: a failure or a signal in between takes it away all the same.
  removeOnGenerationFailure(work.string());
  // Inside the folder, the work folder itself changes it.
  if (work.parent_path() == place.folder) markUnfinished(place.folder);
  removeEverything(work);
  createFolder(work.string());
  write(work.string() + "/");
  requireDeclaredEntries(work, entries);
  writeStamp(work, stampHeading);
  moveIntoPlace(work, place, entries);
  removeOnGenerationFailure("");
}

bool isFolderComplete(const std::string& folder, const std::string& stampHeading, std::string& reason) {
  std::error_code error;
  const fs::path place = placeOf(folder, error);
  struct stat status {};
  if (!error && stat(place.c_str(), &status) != 0 && errno != ENOENT && errno != ENOTDIR)
    error.assign(errno, std::generic_category());
  // A path too long, a parent that cannot be searched, a link loop: the folder cannot be told, and why.
  if (error) {
    reason = "the data folder cannot be examined (" + escaped(folder) + ": " + error.message() + ")";
    return false;
  }
  if (!S_ISDIR(status.st_mode)) {
    reason = "there is no data folder";
    return false;
  }
  std::vector<ListedFile> listed;
  if (!readStamp(place, stampHeading, listed, reason)) return false;
  for (const ListedFile& file : listed) {
    const std::string name = escaped(file.name);
    std::error_code error;
    const uintmax_t found = fs::file_size(place / file.name, error);
    if (error || found != file.size) {
      reason = "the data folder is incomplete (" + name + " is missing or damaged)";
      return false;
    }
    std::string fault;
    const std::string checksum = checksumOf(place / file.name, fault);
    if (checksum.empty()) {
      reason = "the data folder is damaged (" + name + " cannot be read: " + fault + ")";
      return false;
    }
    if (checksum != file.checksum) {
      reason = "the data folder is damaged (" + name + " is not as the generator wrote it)";
      return false;
    }
  }
  return true;
}
