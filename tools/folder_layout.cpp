// Folder names taken from the program's own, and plain file output.
#include "tools/folder_layout.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "shell/resource_folder.h"
#include "shell/startup.h"
#include "tools/generation_failure.h"

namespace {
constexpr mode_t NewFileMode = 0666;  // as fopen makes a file: the umask decides
}  // namespace

// The program's own names, never a lookup on the disk: a data folder spelt in other letter cases, which the
// program's lookup may find, must not change what the generator writes where.
DataFolderLayout programFolderLayout() {
  return {std::string(ResourceFolderName) + "/", SoundsFolderName, ImagesFolderName};
}

std::string resourceFolderName(const DataFolderLayout& layout) { return folderEntryName(layout.resourceFolder); }

std::string folderEntryName(const std::string& folder) {
  return !folder.empty() && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
}

void createFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) failGeneration("cannot make the folder " + path + ": " + error.message());
}

// The system's reason goes with a failure: "No space left on device" tells what to do.
void writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, NewFileMode);
  if (fd < 0) failGeneration("cannot create " + path + ": " + std::strerror(errno));
  for (size_t at = 0; at < bytes.size();) {
    const ssize_t written = write(fd, bytes.data() + at, bytes.size() - at);
    if (written < 0 && errno == EINTR) continue;
    // A write that takes nothing without an error has met a full device all the same.
    if (written <= 0) failGeneration("cannot write " + path + ": " + std::strerror(written < 0 ? errno : ENOSPC));
    at += static_cast<size_t>(written);
  }
  if (close(fd) != 0) failGeneration("cannot write " + path + ": " + std::strerror(errno));
}

void writeFileText(const std::string& path, const std::string& text) {
  writeFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}
