// The run's hold on its folder, its work folder's name and lock, and the removal of what stopped runs left.
#include "tools/work_folder.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

#include "tools/folder_path.h"
#include "tools/folder_stamp.h"
#include "tools/generation_failure.h"
#include "tools/progress_report.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* WorkFolderMark = ".partial-";
// After the mark, letters new for every run, wherever it runs: a process id names no run of another process
// namespace or machine that shares the folder. Older generators wrote process ids, up to 9 digits.
constexpr size_t WorkFolderLetters = 6;
constexpr size_t LongestWorkFolderLetters = 16;
constexpr char WorkFolderAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int WorkFolderAttempts = 8;  // new names, while checks take the new folders for stopped runs' work
constexpr mode_t WorkLockMode = 0600;

// Kept for the process's life: the locks this run holds, which the system lets go when the process ends.
struct RunState {
  int folderLock = -1;  // on the folder above the data folder (or the data folder itself)
  int workLock = -1;    // on the work folder's lock file
  bool forksClose = false;
};
RunState Run;

std::string workPrefix(const fs::path& place) { return "." + place.filename().string() + WorkFolderMark; }

std::string newWorkFolderName(const fs::path& place) {
  std::random_device source;
  std::string name = workPrefix(place);
  for (size_t letter = 0; letter < WorkFolderLetters; ++letter)
    name += WorkFolderAlphabet[source() % (sizeof WorkFolderAlphabet - 1)];
  return name;
}

// A forked process shares the run's locks until it closes them: a speech worker would keep the folder and the
// work folder held after the run was killed, for as long as it lived.
void closeLocksInChild() {
  if (Run.folderLock >= 0) close(Run.folderLock);
  if (Run.workLock >= 0) close(Run.workLock);
  Run.folderLock = Run.workLock = -1;
}

void closeLocksInForks() {
  if (Run.forksClose) return;
  if (pthread_atfork(nullptr, nullptr, closeLocksInChild) != 0) failGeneration("cannot keep the run's locks its own");
  Run.forksClose = true;
}

// The folder whose lock holds the data folder: the one above it, which is there before the data folder is and
// stays while its entries are moved, or the data folder itself where the one above cannot be opened. -1 when
// neither can.
int openFolderToLock(const fs::path& place) {
  const int above = open(place.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return above >= 0 ? above : open(place.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Takes the lock of the work folder's lock file without waiting: -1 when a run holds it, or it cannot be opened
// (a folder of another user's): either way the work folder is left alone. The file is made when it is missing
// (a work folder of an older generator's), never through a link.
int takeWorkLock(const fs::path& work, bool make) {
  const int folder = open(work.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return -1;
  const int lock =
      openat(folder, WorkFolderLockName, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (make ? O_CREAT : 0), WorkLockMode);
  close(folder);
  if (lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) == 0) return lock;
  if (lock >= 0) close(lock);
  return -1;
}

bool isGeneratorsEntry(const fs::path& entry, const FolderEntries& entries) {
  const std::string name = entry.filename().string();
  if (name == entries.kept) {
    struct stat status {};
    std::error_code error;
    return lstat(entry.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && fs::is_empty(entry, error) && !error;
  }
  return writesEntry(entries, name) || name == FolderStampName || name == WorkFolderLockName ||
         name == UnfinishedMarkName;
}
}  // namespace

void holdFolder(const fs::path& place) {
  if (Run.folderLock >= 0) return;
  const int fd = openFolderToLock(place);
  if (fd < 0) return;
  closeLocksInForks();
  bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (!locked && errno == EWOULDBLOCK) {
    reportLine("waiting for the generation already at work on " + printableText(place.string()));
    while (!(locked = flock(fd, LOCK_EX) == 0) && errno == EINTR) {
    }
  }
  if (!locked) {
    close(fd);
    return;
  }
  Run.folderLock = fd;
}

void letGoOfFolder() {
  if (Run.folderLock >= 0) close(Run.folderLock);
  Run.folderLock = -1;
}

void requireWorkFolderName(const fs::path& place, const std::string& given) {
  const std::string name = workPrefix(place) + std::string(WorkFolderLetters, WorkFolderAlphabet[0]);
  if (name.size() <= NAME_MAX && (place / name).native().size() < PATH_MAX) return;
  failGeneration("cannot make the data folder " + printableText(given) + ": " + std::strerror(ENAMETOOLONG) +
                 " for the generator's work folder, which is named after it with " +
                 std::to_string(name.size() - place.filename().native().size()) + " characters more");
}

bool isWorkFolderName(const std::string& name, const fs::path& place) {
  const std::string prefix = workPrefix(place);
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string letters = name.substr(prefix.size());
  return letters.size() <= LongestWorkFolderLetters &&
         letters.find_first_not_of(WorkFolderAlphabet) == std::string::npos;
}

bool isRunsWorkFolder(const fs::path& path, const FolderEntries& entries) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
  std::error_code error;
  for (fs::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error))
    if (!isGeneratorsEntry(entry->path(), entries)) return false;
  return !error;
}

// Made under a new name, then locked. A check that took it for a stopped run's in between takes it away, which the
// lock tells: the run goes on with another name. Registered as soon as it is made, for a failure or a signal to
// take away.
fs::path startWorkFolder(const fs::path& where, const fs::path& place) {
  closeLocksInForks();
  for (int attempt = 0; attempt < WorkFolderAttempts; ++attempt) {
    const fs::path work = where / newWorkFolderName(place);
    if (mkdir(work.c_str(), 0777) != 0) {
      if (errno == EEXIST) continue;
      failGeneration("cannot make the work folder " + work.string() + ": " + std::strerror(errno));
    }
    removeOnGenerationFailure(work.string());
    const int lock = takeWorkLock(work, true);
    struct stat status {};
    if (lock >= 0 && fstat(lock, &status) == 0 && status.st_nlink > 0) {
      Run.workLock = lock;
      return work;
    }
    if (lock >= 0) close(lock);
    removeOnGenerationFailure("");
  }
  failGeneration("cannot make a work folder in " + where.string() + ": each new one was taken for a stopped run's");
}

void endWorkFolder() {
  removeOnGenerationFailure("");
  if (Run.workLock >= 0) close(Run.workLock);
  Run.workLock = -1;
}

// What a run left is known by its entries before anything is made in it: a lock file made in a folder of the
// user's own would change it.
bool removeUnheldWorkFolders(const fs::path& where, const fs::path& place, const FolderEntries& entries,
                             bool failOnError) {
  std::vector<fs::path> found;
  std::error_code error;
  for (fs::directory_iterator entry(where, error), end; !error && entry != end; entry.increment(error))
    if (isWorkFolderName(entry->path().filename().string(), place)) found.push_back(entry->path());
  bool noneHeld = true;
  for (const fs::path& work : found) {
    if (!isRunsWorkFolder(work, entries)) continue;
    const int lock = takeWorkLock(work, true);
    if (lock < 0) {
      noneHeld = false;
      continue;
    }
    std::error_code removal;
    fs::remove_all(work, removal);
    close(lock);
    if (removal && failOnError) failGeneration("cannot remove " + work.string() + ": " + removal.message());
  }
  return noneHeld;
}

void removeLeftoversOfFinishedRuns(const std::string& folder, const FolderEntries& entries) {
  const FolderPath path = followFolderPath(folder);
  if (!path.exists) return;
  const fs::path place = path.folder;
  // A run at work holds the folder: what lies about is its own.
  const int held = openFolderToLock(place);
  if (held >= 0 && flock(held, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    close(held);
    return;
  }
  const bool besideHeld = !removeUnheldWorkFolders(place.parent_path(), place, entries, false);
  const bool insideHeld = !removeUnheldWorkFolders(place, place, entries, false);
  if (!besideHeld && !insideHeld) {
    std::error_code ignored;
    fs::remove_all(place / UnfinishedMarkName, ignored);
    // The lock file a new folder took along, left by a run stopped just after its move.
    const int lock = takeWorkLock(place, false);
    if (lock >= 0) {
      fs::remove(place / WorkFolderLockName, ignored);
      close(lock);
    }
  }
  if (held >= 0) close(held);
}
