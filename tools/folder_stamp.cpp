// The stamp: its form, how it is written, and how a folder is checked against it.
#include "tools/folder_stamp.h"

#include <fcntl.h>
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

bool isSafeListedName(const std::string& name) {
  return !name.empty() && !fs::path(name).is_absolute() && name.find("..") == std::string::npos;
}

bool isPlainByte(unsigned char c) { return c >= 0x20 && c < 0x7f; }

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
                         printableText(first.substr(0, LongestHeading)) + "\")";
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

// The heading, "<size> <checksum> <path>" for every file below the entries, by path, and last "end <count>
// <checksum>", the count of files and the CRC-32 of every line before it: a stamp cut short, or with a line
// lost, is told by it. The check reads a stamp to a bound: none larger is written.
void writeFolderStamp(const std::string& folderName, const std::string& heading, const std::vector<std::string>& entries) {
  const fs::path folder = folderName;
  std::vector<std::pair<std::string, uintmax_t>> files;
  const auto add = [&](const fs::directory_entry& entry) {
    std::error_code kind;
    if (entry.is_regular_file(kind)) files.push_back({fs::relative(entry.path(), folder).generic_string(), entry.file_size(kind)});
    if (kind) failGeneration("cannot read " + entry.path().string() + ": " + kind.message());
  };
  for (const std::string& name : entries) {
    std::error_code error;
    const fs::directory_entry top(folder / name, error);
    if (!top.exists(error)) continue;
    add(top);
    if (!top.is_directory(error)) continue;
    for (fs::recursive_directory_iterator entry(top.path(), error), end; !error && entry != end; entry.increment(error)) add(*entry);
    if (error) failGeneration("cannot read " + top.path().string() + ": " + error.message());
  }
  std::sort(files.begin(), files.end());
  std::string text = heading + "\n";
  for (const auto& [name, size] : files) {
    std::string fault;
    const std::string checksum = checksumOf(folder / name, fault);
    if (checksum.empty()) failGeneration("cannot read " + (folder / name).string() + ": " + fault);
    text += std::to_string(size) + " " + checksum + " " + name + "\n";
  }
  text += endLineOf(files.size(), text.data(), text.size());
  if (text.size() > LargestStamp)
    failGeneration("the stamp of " + std::to_string(files.size()) + " files would take " + std::to_string(text.size()) +
                   " bytes, more than the " + std::to_string(LargestStamp) + " that the check reads");
  writeFileText((folder / FolderStampName).string(), text);
}

bool stampVouchesForFolder(const std::string& folder, const std::string& heading, std::string& reason) {
  std::vector<ListedFile> listed;
  if (!readStamp(folder, heading, listed, reason)) return false;
  for (const ListedFile& file : listed) {
    const fs::path path = fs::path(folder) / file.name;
    const std::string name = printableText(file.name);
    // A file of another size or other bytes is "changed"; "damaged" is the stamp's word.
    const std::string changed = "the data folder is changed (" + name + " is not as the generator wrote it)";
    std::error_code error;
    const uintmax_t found = fs::file_size(path, error);
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
      reason = "the data folder is incomplete (" + name + " is missing)";
      return false;
    }
    if (error) {
      reason = "the data folder cannot be read (" + name + ": " + error.message() + ")";
      return false;
    }
    if (found != file.size) {
      reason = changed;
      return false;
    }
    std::string fault;
    const std::string checksum = checksumOf(path, fault);
    if (checksum.empty()) {
      reason = "the data folder cannot be read (" + name + ": " + fault + ")";
      return false;
    }
    if (checksum != file.checksum) {
      reason = changed;
      return false;
    }
  }
  return true;
}

std::string printableText(const std::string& text) {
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

