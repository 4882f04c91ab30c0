// Opening outside files for reading, making the program's own folders, and the system's error texts.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {
constexpr size_t ErrorTextCapacity = 256;
constexpr mode_t PrivateFolderMode = 0700;
}  // namespace

int openRegularFile(const std::string& path, std::string& fault) {
  // Without O_NONBLOCK the opening of a FIFO waits for a writer; the type is known only once it is open.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    fault = systemErrorText(errno);
    return -1;
  }
  struct stat info;
  if (fstat(fd, &info) != 0) {
    fault = systemErrorText(errno);
    close(fd);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    fault = NotARegularFile;
    close(fd);
    return -1;
  }
  // Reads of a regular file never wait anyway; the flag goes so that nothing below sees it.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fault.clear();
  return fd;
}

FILE* openRegularStream(const std::string& path, std::string& fault) {
  const int fd = openRegularFile(path, fault);
  if (fd < 0) return nullptr;
  FILE* stream = fdopen(fd, "rb");
  if (stream == nullptr) {
    fault = systemErrorText(errno);
    close(fd);
  }
  return stream;
}

// The umask may have taken the user's own bits from the new folder (0500 under umask 0277): the mode is set again.
// The folder was made a moment ago, empty, so a failed chmod leaves nothing behind once it is removed.
int makePrivateFolder(const std::string& path) {
  if (mkdir(path.c_str(), PrivateFolderMode) != 0) return errno;
  if (chmod(path.c_str(), PrivateFolderMode) == 0) return 0;
  const int error = errno;
  rmdir(path.c_str());
  return error;
}

std::string systemErrorText(int errorNumber) {
  char text[ErrorTextCapacity];
  // The GNU strerror_r: returns its text, in the buffer or a static one, and never fails.
  return strerror_r(errorNumber, text, sizeof text);
}

std::string fileWithFault(const std::string& path, const std::string& fault) {
  return fault.empty() ? path : path + ": " + fault;
}

}  // namespace platform
