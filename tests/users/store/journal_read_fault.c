// Preloaded into the crash test's saver: every read of UsersJournal fails as a failing disk's does (EIO);
// every other file reads as usual. The user files are read with pread alone.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static const char JournalEnding[] = "/UsersJournal";

// The descriptor's file as the system names it, so that the journal is known however it was opened. True, with
// errno set, when the read must fail.
static int failsToRead(int fd) {
  char link[64];
  char target[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = readlink(link, target, sizeof target);
  const size_t ending = sizeof JournalEnding - 1;
  if (length < (ssize_t)ending || memcmp(target + length - ending, JournalEnding, ending) != 0) return 0;
  errno = EIO;
  return 1;
}

typedef ssize_t (*ReadAt)(int fd, void* bytes, size_t size, off_t offset);
typedef ssize_t (*ReadAt64)(int fd, void* bytes, size_t size, off64_t offset);

ssize_t pread(int fd, void* bytes, size_t size, off_t offset) {
  static ReadAt next = NULL;
  if (failsToRead(fd)) return -1;
  if (next == NULL) next = (ReadAt)dlsym(RTLD_NEXT, "pread");
  return next(fd, bytes, size, offset);
}

ssize_t pread64(int fd, void* bytes, size_t size, off64_t offset) {
  static ReadAt64 next = NULL;
  if (failsToRead(fd)) return -1;
  if (next == NULL) next = (ReadAt64)dlsym(RTLD_NEXT, "pread64");
  return next(fd, bytes, size, offset);
}
