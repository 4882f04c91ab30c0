// The program's own folder ResourceFiles/: made, checked and locked before the log opens.
#include "shell/resource_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/files.h"
#include "platform/paths.h"
#include "shell/globals.h"
#include "shell/halt.h"

namespace {
constexpr char DebugLogName[] = "debug.txt";
constexpr mode_t LockFileMode = 0600;

// Kept for the program's life: the lock holds while its descriptor stays open, and the system lets it go
// with the process, however it ends.
struct FolderLockState {
  int fd = -1;
};
FolderLockState FolderLock;

[[noreturn]] void endOnFolderFault(const std::string& what, const std::string& path, int errorNumber) {
  const int exitCode = errorNumber == ENAMETOOLONG ? LogNameFailedExitCode : LogCreateFailedExitCode;
  endBeforeLog(exitCode, what + platform::fileWithFault(path, platform::systemErrorText(errorNumber)));
}

// Makes the folder when it is missing; then it must be a folder the program can write in.
void prepareFolder(const std::string& folder) {
  if (folder.size() >= PATH_MAX) endOnFolderFault("cannot make the folder ", folder, ENAMETOOLONG);
  const int made = platform::makePrivateFolder(folder);
  if (made != 0 && made != EEXIST) endOnFolderFault("cannot make the folder ", folder, made);
  struct stat info;
  if (stat(folder.c_str(), &info) != 0) endOnFolderFault("cannot use the folder ", folder, errno);
  if (!S_ISDIR(info.st_mode)) endOnFolderFault("cannot use the folder ", folder, ENOTDIR);
  if (access(folder.c_str(), W_OK | X_OK) != 0) endOnFolderFault("cannot write in the folder ", folder, errno);
}

int openLockFile(const std::string& path) {
  return open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, LockFileMode);
}

// Takes the folder's lock, or ends the start when another program holds it.
void lockFolder(const std::string& folder) {
  const std::string path = folder + "/" + FolderLockName;
  int fd = openLockFile(path);
  // A lock file that a umask left without the user's own bits (000 under 0777) is the user's to open again. It is
  // never replaced: a program that made it may still hold its lock.
  if (fd < 0 && errno == EACCES) {
    if (fchmodat(AT_FDCWD, path.c_str(), LockFileMode, AT_SYMLINK_NOFOLLOW) != 0) {
      endOnFolderFault("cannot lock the folder with ", path, EACCES);
    }
    fd = openLockFile(path);
  }
  if (fd < 0) endOnFolderFault("cannot lock the folder with ", path, errno);
  struct stat info;
  if (fstat(fd, &info) != 0) endOnFolderFault("cannot lock the folder with ", path, errno);
  if (!S_ISREG(info.st_mode)) {
    endBeforeLog(LogCreateFailedExitCode,
                 "cannot lock the folder with " + platform::fileWithFault(path, platform::NotARegularFile));
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) endBeforeLog(AlreadyRunningExitCode, "the program is already running with the folder " + folder);
    endOnFolderFault("cannot lock the folder with ", path, errno);
  }
  // Held, the file gets the user's bits back, so that the next start under any umask can open it.
  if ((info.st_mode & ALLPERMS) != LockFileMode && fchmod(fd, LockFileMode) != 0) {
    endOnFolderFault("cannot lock the folder with ", path, errno);
  }
  FolderLock.fd = fd;
}
}  // namespace

std::string resourceFolderPath() { return platform::resolvePath(DataFolder + ResourceFolderName); }

std::string debugLogPath() { return platform::resolvePath(DataFolder + ResourceFolderName + "/" + DebugLogName); }

void openResourceFolder() {
  const std::string folder = resourceFolderPath();
  prepareFolder(folder);
  lockFolder(folder);
  openDebugLog(debugLogPath());
}
