// The stand-ins for rename, fsync, syncfs, statx and statvfs: the program's own calls reach them before the C
// library's.
#include "tests/tools/system_call_faults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <filesystem>

#include "tools/folder_stamp.h"

namespace {
// Plan shared by the setters below and the calls they shape; the one global Planned keeps each
// setting until a setter changes it.
struct Faults {
  // Counts down; for example, 2 lets the first rename through and faults the second.
  int renamesToFault = 0;  // counts down to the faulted rename; 0: none
  int renameError = 0;     // 0: a kill instead
  bool refuseFolderFlushes = false;
  int stampedFileSystemFlushes = 0;
  std::string crossDeviceFolder;  // empty: none
  int statxError = 0;
  long long freeRoom = -1;  // -1: the disk's own
  long long blockBytes = 1;
  bool noSize = false;
};
Faults Planned;

// RTLD_NEXT finds the next definition after this object, the C library's, so each call can pass
// through to it.
template <typename Function>
Function libraryCall(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
}  // namespace

namespace system_call_faults {
void faultRename(int nth, int error) {
  Planned.renamesToFault = nth;
  Planned.renameError = error;
}

void refuseFolderFlushes(bool refuse) { Planned.refuseFolderFlushes = refuse; }

void crossDeviceInto(const std::string& folder) { Planned.crossDeviceFolder = folder; }

void refuseStatx(int error) { Planned.statxError = error; }

void tellFreeRoom(long long bytes, long long blockBytes) {
  Planned.freeRoom = bytes;
  Planned.blockBytes = blockBytes;
}

void tellNoSize(bool none) { Planned.noSize = none; }

int stampedFileSystemFlushes() { return Planned.stampedFileSystemFlushes; }
}  // namespace system_call_faults

namespace {
bool isDirectlyIn(const char* path, const std::string& folder) {
  return std::filesystem::path(path).parent_path() == std::filesystem::path(folder);
}

// Compares against folder plus "/", so "/a/bc" is not below "/a/b".
bool isBelow(const char* path, const std::string& folder) {
  const std::string text = path;
  return text.compare(0, folder.size() + 1, folder + "/") == 0;
}
}  // namespace

extern "C" int rename(const char* from, const char* to) {
  // The static lookup runs once, on the first call.
  static const auto real = libraryCall<int (*)(const char*, const char*)>("rename");
  // The countdown drops only while positive, so once the fault has fired it stays at 0 and later
  // renames go through.
  if (Planned.renamesToFault > 0 && --Planned.renamesToFault == 0) {
    if (Planned.renameError == 0) raise(SIGKILL);
    errno = Planned.renameError;
    return -1;
  }
  const std::string& folder = Planned.crossDeviceFolder;
  // Fails the way a move across disks does: the target lies directly in the folder and the source
  // comes from outside it.
  if (!folder.empty() && isDirectlyIn(to, folder) && !isBelow(from, folder)) {
    errno = EXDEV;
    return -1;
  }
  return real(from, to);
}

extern "C" int statx(int dirfd, const char* path, int flags, unsigned int mask, struct statx* status) {
  static const auto real = libraryCall<int (*)(int, const char*, int, unsigned int, struct statx*)>("statx");
  if (Planned.statxError != 0) {
    errno = Planned.statxError;
    return -1;
  }
  return real(dirfd, path, flags, mask, status);
}

extern "C" int statvfs(const char* path, struct statvfs* disk) {
  static const auto real = libraryCall<int (*)(const char*, struct statvfs*)>("statvfs");
  // The real call comes first, and only a success is altered, so its own errors pass through
  // unchanged.
  const int told = real(path, disk);
  if (told == 0 && Planned.noSize) {
    disk->f_blocks = disk->f_bfree = disk->f_bavail = 0;
  } else if (told == 0 && Planned.freeRoom >= 0) {
    disk->f_frsize = static_cast<unsigned long>(Planned.blockBytes);
    // Rounds down to whole blocks; for example, 10000 bytes in blocks of 4096 give 2 blocks, 8192
    // bytes.
    disk->f_bavail = static_cast<fsblkcnt_t>(Planned.freeRoom / Planned.blockBytes);
  }
  return told;
}

extern "C" int fsync(int fd) {
  static const auto real = libraryCall<int (*)(int)>("fsync");
  struct stat status {};
  // Only folders are refused, so file flushes still reach the disk.
  if (Planned.refuseFolderFlushes && fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    errno = EINVAL;
    return -1;
  }
  return real(fd);
}

extern "C" int syncfs(int fd) {
  static const auto real = libraryCall<int (*)(int)>("syncfs");
  // Counts only file systems whose descriptor's folder holds the stamp file, then flushes as
  // usual.
  if (faccessat(fd, FolderStampName, F_OK, 0) == 0) ++Planned.stampedFileSystemFlushes;
  return real(fd);
}
