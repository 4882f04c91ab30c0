// The stand-ins for rename, fsync and syncfs: the program's own calls reach them before the C library's.
#include "tests/tools/system_call_faults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>

#include "tools/folder_stamp.h"

namespace {
struct Faults {
  int renamesToFault = 0;  // counts down to the faulted rename; 0: none
  int renameError = 0;     // 0: a kill instead
  bool refuseFolderFlushes = false;
  int stampedFileSystemFlushes = 0;
};
Faults Planned;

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

int stampedFileSystemFlushes() { return Planned.stampedFileSystemFlushes; }
}  // namespace system_call_faults

extern "C" int rename(const char* from, const char* to) {
  static const auto real = libraryCall<int (*)(const char*, const char*)>("rename");
  if (Planned.renamesToFault > 0 && --Planned.renamesToFault == 0) {
    if (Planned.renameError == 0) raise(SIGKILL);
    errno = Planned.renameError;
    return -1;
  }
  return real(from, to);
}

extern "C" int fsync(int fd) {
  static const auto real = libraryCall<int (*)(int)>("fsync");
  struct stat status {};
  if (Planned.refuseFolderFlushes && fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    errno = EINVAL;
    return -1;
  }
  return real(fd);
}

extern "C" int syncfs(int fd) {
  static const auto real = libraryCall<int (*)(int)>("syncfs");
  if (faccessat(fd, FolderStampName, F_OK, 0) == 0) ++Planned.stampedFileSystemFlushes;
  return real(fd);
}
