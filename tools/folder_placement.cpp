// The work folder beside the target, the stamp, and the move into place.
#include "tools/folder_placement.h"

#include <signal.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

// The file's CRC-32 (zlib's), in ChecksumDigits lower-case hexadecimal digits; empty when it cannot be read.
std::string checksumOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::vector<char> chunk(ChecksumChunkBytes);
  uLong crc = crc32(0L, Z_NULL, 0);
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const std::streamsize got = in.gcount();
    if (got > 0) crc = crc32_z(crc, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<z_size_t>(got));
  }
  if (in.bad()) return {};
  char digits[ChecksumDigits + 1];
  std::snprintf(digits, sizeof digits, "%08lx", crc & 0xffffffffUL);
  return digits;
}

bool isChecksum(const std::string& text) {
  return text.size() == ChecksumDigits && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The heading, then "<size> <checksum> <path>" for every file below the folder, by path.
void writeStamp(const fs::path& folder, const std::string& heading) {
  std::vector<std::pair<std::string, uintmax_t>> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back({fs::relative(entry.path(), folder).generic_string(), entry.file_size()});
  std::sort(files.begin(), files.end());
  std::string text = heading + "\n";
  for (const auto& [name, size] : files) {
    const std::string checksum = checksumOf(folder / name);
    if (checksum.empty()) failGeneration("writeFolderInPlace", "cannot read " + (folder / name).string());
    text += std::to_string(size) + " " + checksum + " " + name + "\n";
  }
  writeFileText((folder / FolderStampName).string(), text);
}

// Into a folder already there the stamp goes first and comes back last: an interruption in between
// leaves a folder without a stamp, which counts as half-made.
void moveIntoPlace(const fs::path& work, const fs::path& place, const std::string& keptEntry) {
  if (!fs::exists(place)) {
    moveEntry(work, place);
    return;
  }
  if (!fs::is_directory(place)) failGeneration("writeFolderInPlace", place.string() + " is not a folder");
  removeEverything(place / FolderStampName);
  for (const fs::directory_entry& entry : fs::directory_iterator(work)) {
    const fs::path name = entry.path().filename();
    if (name == FolderStampName) continue;
    if (name == keptEntry && fs::exists(place / name)) continue;
    removeEverything(place / name);
    moveEntry(entry.path(), place / name);
  }
  moveEntry(work / FolderStampName, place / FolderStampName);
  removeEverything(work);
}

bool isSafeListedName(const std::string& name) {
  return !name.empty() && !fs::path(name).is_absolute() && name.find("..") == std::string::npos;
}
}  // namespace

void writeFolderInPlace(const std::string& folder, const std::string& stampHeading, const std::string& keptEntry,
                        const FolderWriter& write) {
  if (folder.empty()) failGeneration("writeFolderInPlace", "no folder given");
  const fs::path place = placeOf(folder);
  createFolder(place.parent_path().string());
  removeAbandonedWorkFolders(place);
  const fs::path work = place.parent_path() / (workPrefix(place) + std::to_string(getpid()));
  removeEverything(work);
  createFolder(work.string());
  write(work.string() + "/");
  writeStamp(work, stampHeading);
  moveIntoPlace(work, place, keptEntry);
}

bool isFolderComplete(const std::string& folder, const std::string& stampHeading, std::string& reason) {
  const fs::path place = placeOf(folder);
  if (!fs::is_directory(place)) {
    reason = "there is no data folder";
    return false;
  }
  std::ifstream stamp(place / FolderStampName);
  std::string line;
  if (!stamp || !std::getline(stamp, line)) {
    reason = "the data folder is incomplete (it has no stamp)";
    return false;
  }
  if (line != stampHeading) {
    reason = "the data folder was made by another generator (" + line + ")";
    return false;
  }
  while (std::getline(stamp, line)) {
    std::istringstream fields(line);
    uintmax_t size = 0;
    std::string checksum, name;
    if (!(fields >> size >> checksum) || !isChecksum(checksum) || !std::getline(fields >> std::ws, name) ||
        !isSafeListedName(name)) {
      reason = "the data folder's stamp is damaged";
      return false;
    }
    std::error_code error;
    const uintmax_t found = fs::file_size(place / name, error);
    if (error || found != size) {
      reason = "the data folder is incomplete (" + name + " is missing or damaged)";
      return false;
    }
    if (checksumOf(place / name) != checksum) {
      reason = "the data folder is damaged (" + name + " is not as the generator wrote it)";
      return false;
    }
  }
  return true;
}
