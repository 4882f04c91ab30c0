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
constexpr const char* WorkFolderMark = ".partial-";
constexpr size_t LongestProcessId = 9;  // digits

fs::path placeOf(const std::string& folder) {
  fs::path place = fs::absolute(folder).lexically_normal();
  if (!place.has_filename()) place = place.parent_path();
  return place;
}

std::string workPrefix(const fs::path& place) { return "." + place.filename().string() + WorkFolderMark; }

bool isRunning(pid_t process) { return kill(process, 0) == 0 || errno == EPERM; }

void removeEverything(const fs::path& path) {
  std::error_code error;
  fs::remove_all(path, error);
  if (error) failGeneration("writeFolderInPlace", "cannot remove " + path.string() + ": " + error.message());
}

void moveEntry(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) failGeneration("writeFolderInPlace", "cannot move " + from.string() + " to " + to.string() + ": " + error.message());
}

// Work folders whose process is gone: runs that never finished.
void removeAbandonedWorkFolders(const fs::path& place) {
  const std::string prefix = workPrefix(place);
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(place.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    if (digits.empty() || digits.size() > LongestProcessId || digits.find_first_not_of("0123456789") != std::string::npos)
      continue;
    if (!isRunning(static_cast<pid_t>(std::stol(digits)))) removeEverything(entry.path());
  }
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

// The file's CRC-32 (zlib's), in ChecksumDigits lower-case hexadecimal digits, flushed to the disk first when
// `flush` is set; empty with the reason in `fault` when it cannot be read.
std::string checksumOf(const fs::path& path, bool flush, std::string& fault) {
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
    if (got <= 0) {
      if (got < 0 || (flush && fsync(fd) != 0)) {
        fault = std::strerror(errno);
        close(fd);
        return {};
      }
      break;
    }
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<z_size_t>(got));
  }
  close(fd);
  return hexOf(crc);
}

// "end <count> <checksum>": the count of files and the CRC-32 of the stamp's lines before it.
std::string endLineOf(size_t fileCount, const char* linesBefore, size_t size) {
  return std::string(StampEndWord) + " " + std::to_string(fileCount) + " " + hexOf(crcOf(linesBefore, size)) + "\n";
}

// A file or a folder (its entries) on the disk.
void flushToDisk(const fs::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || fsync(fd) != 0) failGeneration("writeFolderInPlace", "cannot flush " + path.string() + ": " + std::strerror(errno));
  close(fd);
}

bool isChecksum(const std::string& text) {
  return text.size() == ChecksumDigits && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The heading, "<size> <checksum> <path>" for every file below the folder, by path, and last "end <count>
// <checksum>", the count of files and the CRC-32 of every line before it: a stamp cut short, or with a line
// lost, is told by it. Every file and folder is on the disk before the stamp, and the stamp before the move.
void writeStamp(const fs::path& folder, const std::string& heading) {
  std::vector<std::pair<std::string, uintmax_t>> files;
  std::vector<fs::path> folders = {folder};
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back({fs::relative(entry.path(), folder).generic_string(), entry.file_size()});
    if (entry.is_directory()) folders.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::string text = heading + "\n";
  for (const auto& [name, size] : files) {
    std::string fault;
    const std::string checksum = checksumOf(folder / name, true, fault);
    if (checksum.empty()) failGeneration("writeFolderInPlace", "cannot read " + (folder / name).string() + ": " + fault);
    text += std::to_string(size) + " " + checksum + " " + name + "\n";
  }
  text += endLineOf(files.size(), text.data(), text.size());
  const fs::path stamp = folder / FolderStampName;
  writeFileText(stamp.string(), text);
  flushToDisk(stamp);
  for (const fs::path& made : folders) flushToDisk(made);
}

// Into a folder already there the stamp goes first and comes back last: an interruption in between
// leaves a folder without a stamp, which counts as half-made.
void moveIntoPlace(const fs::path& work, const fs::path& place, const std::string& keptEntry) {
  if (!fs::exists(place)) {
    moveEntry(work, place);
    flushToDisk(place.parent_path());
    return;
  }
  removeEverything(place / FolderStampName);
  flushToDisk(place);
  for (const fs::directory_entry& entry : fs::directory_iterator(work)) {
    const fs::path name = entry.path().filename();
    if (name == FolderStampName) continue;
    if (name == keptEntry && fs::exists(place / name)) continue;
    removeEverything(place / name);
    moveEntry(entry.path(), place / name);
  }
  flushToDisk(place);
  moveEntry(work / FolderStampName, place / FolderStampName);
  flushToDisk(place);
  removeEverything(work);
}

// A folder already there must take the new entries: found out before the work, not a minute into it.
void requireWritablePlace(const fs::path& place) {
  std::error_code error;
  if (!fs::exists(place, error)) return;
  if (!fs::is_directory(place, error)) failGeneration("writeFolderInPlace", place.string() + " is not a folder");
  const fs::path probe = place / (".pelmora-data-probe-" + std::to_string(getpid()));
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) failGeneration("writeFolderInPlace", "cannot write in " + place.string() + ": " + std::strerror(errno));
  close(fd);
  unlink(probe.c_str());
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

void writeFolderInPlace(const std::string& folder, const std::string& stampHeading, const std::string& keptEntry,
                        const FolderWriter& write) {
  if (folder.empty()) failGeneration("writeFolderInPlace", "no folder given");
  const fs::path place = placeOf(folder);
  createFolder(place.parent_path().string());
  requireWritablePlace(place);
  removeAbandonedWorkFolders(place);
  const fs::path work = place.parent_path() / (workPrefix(place) + std::to_string(getpid()));
  removeEverything(work);
  createFolder(work.string());
  removeOnGenerationFailure(work.string());
  write(work.string() + "/");
  writeStamp(work, stampHeading);
  moveIntoPlace(work, place, keptEntry);
  removeOnGenerationFailure("");
}

bool isFolderComplete(const std::string& folder, const std::string& stampHeading, std::string& reason) {
  const fs::path place = placeOf(folder);
  if (!fs::is_directory(place)) {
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
    const std::string checksum = checksumOf(place / file.name, false, fault);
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
