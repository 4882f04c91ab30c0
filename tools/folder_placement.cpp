// Where the work folder lies, what may be replaced, and the move into place.
#include "tools/folder_placement.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "tools/folder_layout.h"
#include "tools/folder_path.h"
#include "tools/generation_failure.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* WorkFolderMark = ".partial-";
constexpr size_t LongestProcessId = 9;  // digits
constexpr const char* UnfinishedMarkText =
    "pelmora-data was replacing this folder's entries and did not finish: its next run does\n";

std::string reasonOf(int error) { return std::strerror(error); }

std::string workPrefix(const fs::path& place) { return "." + place.filename().string() + WorkFolderMark; }

// The process id in a work folder's name of the folder's own; 0 when it is no such name.
pid_t workFolderProcess(const std::string& name, const fs::path& place) {
  const std::string prefix = workPrefix(place);
  if (name.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string digits = name.substr(prefix.size());
  if (digits.empty() || digits.size() > LongestProcessId || digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return static_cast<pid_t>(std::stol(digits));
}

bool isRunning(pid_t process) { return kill(process, 0) == 0 || errno == EPERM; }

void removeEverything(const fs::path& path) {
  std::error_code error;
  fs::remove_all(path, error);
  if (error) failGeneration("cannot remove " + path.string() + ": " + error.message());
}

void moveEntry(const fs::path& from, const fs::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0)
    failGeneration("cannot move " + from.string() + " to " + to.string() + ": " + reasonOf(errno));
}

// A folder's entries on the disk. A file system that cannot flush a folder (EINVAL) keeps them as it can: no
// reason to fail a whole generation.
void flushToDisk(const fs::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) failGeneration("cannot flush " + path.string() + ": " + reasonOf(errno));
  const bool flushed = fsync(fd) == 0 || errno == EINVAL;
  const int error = errno;
  close(fd);
  if (!flushed) failGeneration("cannot flush " + path.string() + ": " + reasonOf(error));
}

// Every file and folder below the folder on the disk, in one call: a flush per file took seconds on a busy
// machine.
void flushFileSystemOf(const fs::path& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || syncfs(fd) != 0) failGeneration("cannot flush " + folder.string() + ": " + reasonOf(errno));
  close(fd);
}

struct Place {
  fs::path folder;       // the real path
  bool existed = false;  // a folder already there: its entries are replaced one by one
};

Place placeFor(const std::string& given) {
  const FolderPath path = followFolderPath(given);
  if (path.error == ENOTDIR && !path.folder.empty()) failGeneration(path.folder + " is not a folder");
  if (path.error != 0)
    failGeneration("cannot reach the data folder " + printableText(given) + ": " + reasonOf(path.error));
  return {path.folder, path.exists};
}

// The names of the folder's entries, sorted.
std::vector<std::string> entriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    names.push_back(entry->path().filename().string());
  if (error) failGeneration("cannot read " + folder.string() + ": " + error.message());
  std::sort(names.begin(), names.end());
  return names;
}

bool isFolder(const fs::path& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool isWritten(const FolderEntries& entries, const std::string& name) {
  return std::find(entries.written.begin(), entries.written.end(), name) != entries.written.end();
}

// A folder already there is written into only when it is empty or the generator's own: the move replaces
// entries by name, and a folder of the user's own (a mistyped path) would lose the user's files. Work folders of
// its own count for nothing: a run stopped before it put its mark in may have left one inside.
void requireOwnFolder(const fs::path& place, const FolderEntries& entries) {
  std::vector<std::string> names = entriesOf(place);
  names.erase(std::remove_if(names.begin(), names.end(),
                             [&](const std::string& name) { return workFolderProcess(name, place) != 0; }),
              names.end());
  if (names.empty()) return;
  for (const std::string& name : names) {
    const bool users = name == entries.kept && isFolder(place / name);
    if (name == FolderStampName || name == UnfinishedMarkName || users) return;
  }
  const auto replaced =
      std::find_if(names.begin(), names.end(), [&](const std::string& name) { return isWritten(entries, name); });
  const std::string shown = replaced != names.end() ? *replaced : names.front();
  failGeneration(place.string() + " is not a data folder: it holds " + shown + (isFolder(place / shown) ? "/" : "") +
                 (replaced != names.end() ? ", which the generator would replace," : "") + " and neither " +
                 FolderStampName + " nor " + entries.kept + "/; nothing in it was changed. If it is the program's " +
                 "data folder (one an older generator left half-made), move it away and start again");
}

// What the system tells of an entry before it is removed.
bool examine(const fs::path& path, struct statx& status) {
  return statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_MNT_ID, &status) == 0;
}

// Why the entry (below the folder `above`) cannot be removed, as far as the system tells it beforehand: a file
// system mounted on it cannot be removed (EBUSY), nor can an immutable or append-only entry, nor anything in an
// append-only folder (EPERM). Empty when nothing keeps it.
std::string whatKeeps(const struct statx& entry, const struct statx& above) {
  bool mounted = false;
  if ((entry.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0) {
    mounted = (entry.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  } else if ((entry.stx_mask & above.stx_mask & STATX_MNT_ID) != 0) {
    mounted = entry.stx_mnt_id != above.stx_mnt_id;
  } else {
    mounted = entry.stx_dev_major != above.stx_dev_major || entry.stx_dev_minor != above.stx_dev_minor;
  }
  if (mounted) return "a file system is mounted on it (" + reasonOf(EBUSY) + ")";
  if ((entry.stx_attributes & STATX_ATTR_IMMUTABLE) != 0) return "it is immutable (" + reasonOf(EPERM) + ")";
  if ((entry.stx_attributes & STATX_ATTR_APPEND) != 0) return "it is append-only (" + reasonOf(EPERM) + ")";
  return {};
}

// A folder is emptied and removed when nothing keeps it or anything below it, and, when it holds anything, it can
// be listed, written and searched; so must every folder below it be. The first that cannot goes to `blocked`
// with the reason.
bool canEmpty(const fs::path& folder, const struct statx& self, fs::path& blocked, std::string& reason) {
  std::error_code error;
  std::vector<std::pair<fs::path, struct statx>> folders;
  bool holdsAnything = false;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    holdsAnything = true;
    struct statx status {};
    if (!examine(entry->path(), status)) {
      error.assign(errno, std::generic_category());
      break;
    }
    reason = whatKeeps(status, self);
    if (!reason.empty()) {
      blocked = entry->path();
      return false;
    }
    if (S_ISDIR(status.stx_mode)) folders.push_back({entry->path(), status});
  }
  if (!error && holdsAnything && faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    error.assign(errno, std::generic_category());
  if (error) {
    blocked = folder;
    reason = error.message();
    return false;
  }
  for (const auto& [below, status] : folders)
    if (!canEmpty(below, status, blocked, reason)) return false;
  return true;
}

// The folder must take the new entries and let go of every old one it replaces, the stamp among them: found out
// before the work, which takes a minute, not after it has replaced half of them and every later run fails alike.
void requireReplaceable(const fs::path& place, const FolderEntries& entries) {
  // Asked, not tried: a refused run leaves even the folder's time as it was. The system answers for modes, ACLs,
  // the immutable flag and a file system mounted read-only alike.
  if (faccessat(AT_FDCWD, place.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    failGeneration("cannot write in " + place.string() + ": " + reasonOf(errno));
  struct statx self {};
  if (!examine(place, self)) failGeneration("cannot examine " + place.string() + ": " + reasonOf(errno));
  std::vector<std::string> replaced = entries.written;
  replaced.push_back(FolderStampName);
  for (const std::string& name : replaced) {
    const fs::path old = place / name;
    struct statx status {};
    if (!examine(old, status)) {
      if (errno == ENOENT) continue;
      failGeneration("cannot examine " + old.string() + ": " + reasonOf(errno));
    }
    fs::path blocked = old;
    std::string reason = whatKeeps(status, self);
    if (reason.empty() && S_ISDIR(status.stx_mode)) canEmpty(old, status, blocked, reason);
    if (!reason.empty())
      failGeneration("cannot replace " + old.string() + (blocked == old ? "" : " (" + blocked.string() + ")") + ": " +
                     reason + "; nothing in " + place.string() + " was changed");
  }
}

// Work folders of the folder's own in `where`: those of runs still at work, or those of runs that never finished.
std::vector<fs::path> workFoldersIn(const fs::path& where, const fs::path& place, bool running) {
  std::vector<fs::path> found;
  std::error_code error;
  for (fs::directory_iterator entry(where, error), end; !error && entry != end; entry.increment(error)) {
    const pid_t process = workFolderProcess(entry->path().filename().string(), place);
    if (process != 0 && isRunning(process) == running) found.push_back(entry->path());
  }
  return found;
}

void removeAbandonedWorkFolders(const fs::path& where, const fs::path& place) {
  for (const fs::path& abandoned : workFoldersIn(where, place, false)) removeEverything(abandoned);
}

// A work folder of this run, taken away by a failure or a signal: registered before it is made.
fs::path startWorkFolder(const fs::path& work) {
  removeOnGenerationFailure(work.string());
  removeEverything(work);
  createFolder(work.string());
  return work;
}

// Whether the system tells that both lie on one mount: a rename works only within one, and a bind mount has the
// device of the file system it shows.
bool onOneMount(const fs::path& one, const fs::path& other) {
  struct statx first {}, second {};
  return examine(one, first) && examine(other, second) && (first.stx_mask & second.stx_mask & STATX_MNT_ID) != 0 &&
         first.stx_mnt_id == second.stx_mnt_id;
}

// A new folder's work folder lies beside it: the move is one rename within its parent. For a folder already
// there it lies beside it too when the parent can be written in and is on the folder's mount; otherwise (a
// mount point, a bind mount, a parent that cannot be written in, a system that does not tell) inside it, where
// no move crosses a mount.
fs::path makeWorkFolder(const Place& place) {
  const fs::path parent = place.folder.parent_path();
  const bool beside = !place.existed || (faccessat(AT_FDCWD, parent.c_str(), W_OK | X_OK, AT_EACCESS) == 0 &&
                                         onOneMount(parent, place.folder));
  return startWorkFolder((beside ? parent : place.folder) / (workPrefix(place.folder) + std::to_string(getpid())));
}

// The mark is made new in the work folder and moves into the folder, before anything of it is removed. A mark
// already there is the generator's own entry and is replaced, never written into (a link, a file or a folder
// alike).
void putMarkIn(const fs::path& work, const fs::path& folder) {
  const fs::path made = work / UnfinishedMarkName, mark = folder / UnfinishedMarkName;
  writeFileText(made.string(), UnfinishedMarkText);
  struct stat status {};
  if (lstat(mark.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) removeEverything(mark);
  moveEntry(made, mark);
  flushToDisk(folder);
}

// Every entry the writer made was declared: only those were found replaceable, and only those replace.
void requireDeclaredEntries(const fs::path& work, const FolderEntries& entries) {
  for (const std::string& name : entriesOf(work))
    if (name != entries.kept && !isWritten(entries, name))
      failGeneration("the writer made " + name + ", which it did not declare");
}

// Into a folder already there the mark goes first, then the stamp goes, and the stamp comes back last: an interruption
// in between leaves a folder without a stamp, which counts as half-made, and with the mark, which tells the next
// run that the folder is its own to finish. The mark goes before the work folder: while a run's work folder is
// there, its mark is left alone.
void moveIntoPlace(const fs::path& work, const Place& place, const FolderEntries& entries) {
  if (!place.existed) {
    moveEntry(work, place.folder);
    flushToDisk(place.folder.parent_path());
    return;
  }
  putMarkIn(work, place.folder);
  removeEverything(place.folder / FolderStampName);
  flushToDisk(place.folder);
  for (const std::string& name : entriesOf(work)) {
    if (name == FolderStampName) continue;
    struct stat status {};
    if (name == entries.kept && stat((place.folder / name).c_str(), &status) == 0) continue;
    removeEverything(place.folder / name);
    moveEntry(work / name, place.folder / name);
  }
  flushToDisk(place.folder);
  moveEntry(work / FolderStampName, place.folder / FolderStampName);
  flushToDisk(place.folder);
  removeEverything(place.folder / UnfinishedMarkName);
  removeEverything(work);
  flushToDisk(place.folder);
}
}  // namespace

void writeFolderInPlace(const std::string& folder, const std::string& stampHeading, const FolderEntries& entries,
                        const FolderWriter& write) {
  if (folder.empty()) failGeneration("no data folder given");
  const Place place = placeFor(folder);
  const fs::path parent = place.folder.parent_path();
  if (place.existed) {
    requireOwnFolder(place.folder, entries);
    requireReplaceable(place.folder, entries);
  } else {
    createFolder(parent.string());
  }
  removeAbandonedWorkFolders(parent, place.folder);
  if (place.existed) removeAbandonedWorkFolders(place.folder, place.folder);
  const fs::path work = makeWorkFolder(place);
  write(work.string() + "/");
  requireDeclaredEntries(work, entries);
  writeFolderStamp(work.string(), stampHeading);
  flushFileSystemOf(work);
  moveIntoPlace(work, place, entries);
  removeOnGenerationFailure("");
}

bool isFolderComplete(const std::string& folder, const std::string& stampHeading, std::string& reason) {
  const FolderPath path = followFolderPath(folder);
  const std::string named = printableText(folder) + ": " + reasonOf(path.error);
  if (path.error == ENOTDIR || path.error == ENOENT) {
    reason = "there is no data folder (" + named + ")";
  } else if (path.error != 0) {
    // A path too long, a parent that cannot be searched, a link loop: the folder cannot be told, and why.
    reason = "the data folder cannot be examined (" + named + ")";
  } else if (!path.exists) {
    reason = "there is no data folder";
  } else {
    return stampVouchesForFolder(path.folder, stampHeading, reason);
  }
  return false;
}

void removeLeftoversOfFinishedRuns(const std::string& folder) {
  const FolderPath path = followFolderPath(folder);
  if (!path.exists) return;
  const fs::path place = path.folder, parent = place.parent_path();
  if (!workFoldersIn(parent, place, true).empty() || !workFoldersIn(place, place, true).empty()) return;
  std::error_code ignored;
  for (const fs::path& where : {parent, place})
    for (const fs::path& abandoned : workFoldersIn(where, place, false)) fs::remove_all(abandoned, ignored);
  fs::remove_all(place / UnfinishedMarkName, ignored);
}
