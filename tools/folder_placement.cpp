// Where the work folder lies, what may be replaced, and the move into place.
#include "tools/folder_placement.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "tools/folder_layout.h"
#include "tools/folder_path.h"
#include "tools/generation_failure.h"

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
constexpr uint64_t BytesPerMegabyte = 1 << 20;
// Room beyond what the entries take, an eighth more: the file system's own records and blocks part filled.
constexpr uint64_t RoomMarginDivisor = 8;
constexpr const char* UnfinishedMarkText =
    "pelmora-data was replacing this folder's entries and did not finish: its next run does\n";

// Kept for the process's life: the lock on this run's work folder, which ends with the process.
struct RunState {
  int workLock = -1;
};
RunState Run;

std::string reasonOf(int error) { return std::strerror(error); }

std::string workPrefix(const fs::path& place) { return "." + place.filename().string() + WorkFolderMark; }

bool isWorkFolderName(const std::string& name, const fs::path& place) {
  const std::string prefix = workPrefix(place);
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string letters = name.substr(prefix.size());
  return letters.size() <= LongestWorkFolderLetters &&
         letters.find_first_not_of(WorkFolderAlphabet) == std::string::npos;
}

std::string newWorkFolderName(const fs::path& place) {
  std::random_device source;
  std::string name = workPrefix(place);
  for (size_t letter = 0; letter < WorkFolderLetters; ++letter)
    name += WorkFolderAlphabet[source() % (sizeof WorkFolderAlphabet - 1)];
  return name;
}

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

// Why a folder already there is not written into, empty when it is: only a folder that is empty or the
// generator's own is, as the move replaces entries by name, and a folder of the user's own (a mistyped path) would
// lose the user's files. Work folders of its own count for nothing: a run stopped before it put its mark in may
// have left one inside.
std::string whyNotOwnFolder(const fs::path& place, const FolderEntries& entries) {
  std::vector<std::string> names = entriesOf(place);
  names.erase(std::remove_if(names.begin(), names.end(),
                             [&](const std::string& name) { return isWorkFolderName(name, place); }),
              names.end());
  if (names.empty()) return {};
  for (const std::string& name : names) {
    const bool users = name == entries.kept && isFolder(place / name);
    if (name == FolderStampName || name == UnfinishedMarkName || users) return {};
  }
  const auto replaced =
      std::find_if(names.begin(), names.end(), [&](const std::string& name) { return isWritten(entries, name); });
  const std::string shown = replaced != names.end() ? *replaced : names.front();
  return place.string() + " is not a data folder: it holds " + shown + (isFolder(place / shown) ? "/" : "") +
         (replaced != names.end() ? ", which the generator would replace," : "") + " and neither " +
         FolderStampName + " nor " + entries.kept + "/; nothing in it was changed. If it is the program's " +
         "data folder (one an older generator left half-made), move it away and start again";
}

// What the system tells of an entry before it is removed. Where statx is refused (a sandbox's filter of system
// calls: EPERM or ENOSYS) lstat tells the kind and the device, though neither the mount nor the flags.
bool examine(const fs::path& path, struct statx& status) {
  if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_MNT_ID, &status) == 0) return true;
  if (errno != EPERM && errno != ENOSYS) return false;
  struct stat plain {};
  if (lstat(path.c_str(), &plain) != 0) return false;
  status = {};
  status.stx_mask = STATX_TYPE | STATX_MODE;
  status.stx_mode = static_cast<uint16_t>(plain.st_mode);
  status.stx_dev_major = major(plain.st_dev);
  status.stx_dev_minor = minor(plain.st_dev);
  return true;
}

bool onOneDevice(const struct statx& one, const struct statx& other) {
  return one.stx_dev_major == other.stx_dev_major && one.stx_dev_minor == other.stx_dev_minor;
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
    mounted = !onOneDevice(entry, above);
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

// The work folder's name is the folder's with some letters more: a name the system takes for the folder may be
// too long for it. Said of the folder as given, before anything is made.
void requireWorkFolderName(const fs::path& place, const std::string& given) {
  const std::string name = workPrefix(place) + std::string(WorkFolderLetters, WorkFolderAlphabet[0]);
  if (name.size() <= NAME_MAX && (place / name).native().size() < PATH_MAX) return;
  failGeneration("cannot make the data folder " + printableText(given) + ": " + reasonOf(ENAMETOOLONG) +
                 " for the generator's work folder, which is named after it with " +
                 std::to_string(name.size() - place.filename().native().size()) + " characters more");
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

// The work folders of the folder's own in `where` that no run holds are taken away; true when none is held. Any
// other entry by a work folder's name (a link, a file) is no run's: it goes itself, never what it leads to.
bool removeUnheldWorkFolders(const fs::path& where, const fs::path& place, bool failOnError) {
  std::vector<fs::path> found;
  std::error_code error;
  for (fs::directory_iterator entry(where, error), end; !error && entry != end; entry.increment(error))
    if (isWorkFolderName(entry->path().filename().string(), place)) found.push_back(entry->path());
  bool noneHeld = true;
  for (const fs::path& work : found) {
    struct stat status {};
    if (lstat(work.c_str(), &status) != 0) continue;
    const int lock = S_ISDIR(status.st_mode) ? takeWorkLock(work, true) : -1;
    if (S_ISDIR(status.st_mode) && lock < 0) {
      noneHeld = false;
      continue;
    }
    std::error_code removal;
    fs::remove_all(work, removal);
    if (lock >= 0) close(lock);
    if (removal && failOnError) failGeneration("cannot remove " + work.string() + ": " + removal.message());
  }
  return noneHeld;
}

// This run's work folder: made under a new name, then locked. A check that took it for a stopped run's in
// between takes it away, which the lock tells: the run goes on with another name. Registered as soon as it is
// made, for a failure or a signal to take away.
fs::path startWorkFolder(const fs::path& where, const fs::path& place) {
  for (int attempt = 0; attempt < WorkFolderAttempts; ++attempt) {
    const fs::path work = where / newWorkFolderName(place);
    if (mkdir(work.c_str(), 0777) != 0) {
      if (errno == EEXIST) continue;
      failGeneration("cannot make the work folder " + work.string() + ": " + reasonOf(errno));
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

// The work folder is gone (taken away, or moved in as the folder): its lock goes with it.
void endWorkFolder() {
  removeOnGenerationFailure("");
  if (Run.workLock >= 0) close(Run.workLock);
  Run.workLock = -1;
}

uint64_t wholeMegabytes(uint64_t bytes, bool up) {
  return (bytes + (up ? BytesPerMegabyte - 1 : 0)) / BytesPerMegabyte;
}

// The work is made only where the disk has room for it: a disk found full at the end of the work costs the whole
// work at every start. A folder not made yet takes its room where the nearest folder above it is. A disk that
// does not tell its room is left to tell it when it is full.
void requireRoom(const fs::path& where, const fs::path& place, uint64_t entriesTake) {
  fs::path asked = where;
  struct statvfs disk {};
  while (statvfs(asked.c_str(), &disk) != 0) {
    if (errno != ENOENT || asked == asked.parent_path()) return;
    asked = asked.parent_path();
  }
  const uint64_t needed = entriesTake + entriesTake / RoomMarginDivisor;
  const uint64_t free = static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize;
  if (free >= needed) return;
  failGeneration("cannot make " + place.string() + ": the generation needs " +
                 std::to_string(wholeMegabytes(needed, true)) + " MB of room on the disk of " + asked.string() +
                 ", which has " + std::to_string(wholeMegabytes(free, false)) + " MB free (" + reasonOf(ENOSPC) +
                 "); nothing was changed");
}

// Whether the system tells that both lie on one file system, on one mount: the first guess where the work
// folder goes. The first move proves it (wayIntoFolderWorks).
bool seemOnOneFileSystem(const fs::path& one, const fs::path& other) {
  struct statx first {}, second {};
  if (!examine(one, first) || !examine(other, second) || !onOneDevice(first, second)) return false;
  return (first.stx_mask & second.stx_mask & STATX_MNT_ID) == 0 || first.stx_mnt_id == second.stx_mnt_id;
}

// The mark is made new in the work folder and moves into the folder. A mark already there is the generator's own
// entry and is replaced, never written into (a link, a file or a folder alike). False when the system refuses the
// move as one between file systems and `mayCross` says so may happen; any other failure ends the generation.
bool moveMarkIn(const fs::path& work, const fs::path& folder, bool mayCross) {
  const fs::path made = work / UnfinishedMarkName, mark = folder / UnfinishedMarkName;
  writeFileText(made.string(), UnfinishedMarkText);
  struct stat status {};
  if (lstat(mark.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) removeEverything(mark);
  if (std::rename(made.c_str(), mark.c_str()) == 0) return true;
  if (mayCross && errno == EXDEV) return false;
  failGeneration("cannot move " + made.string() + " to " + mark.string() + ": " + reasonOf(errno));
}

// The run's first move into the folder, made before the work, proves the way for every later one: the mark goes
// in from the work folder, and goes again when no mark was there, so that a run stopped in its work leaves the
// folder's entries as they were. False when the system refuses it as a move between file systems (EXDEV), as
// into a btrfs subvolume, which its mount does not tell.
bool wayIntoFolderWorks(const fs::path& work, const fs::path& folder) {
  const bool marked = fs::exists(fs::symlink_status(folder / UnfinishedMarkName));
  if (!moveMarkIn(work, folder, true)) return false;
  if (!marked) removeEverything(folder / UnfinishedMarkName);
  return true;
}

// A new folder's work folder lies beside it: the move is one rename within its parent. For a folder already
// there it lies beside it too when the parent can be written in and the first move into the folder works;
// otherwise (a mount point, a bind mount, a btrfs subvolume, a parent that cannot be written in) inside it, where
// no move leaves one file system. The disk's room is asked first, where the work folder goes.
fs::path makeWorkFolder(const Place& place, uint64_t room) {
  const fs::path parent = place.folder.parent_path();
  bool beside = !place.existed || (faccessat(AT_FDCWD, parent.c_str(), W_OK | X_OK, AT_EACCESS) == 0 &&
                                   seemOnOneFileSystem(parent, place.folder));
  for (;;) {
    requireRoom(beside ? parent : place.folder, place.folder, room);
    if (!place.existed) createFolder(parent.string());
    const fs::path work = startWorkFolder(beside ? parent : place.folder, place.folder);
    if (!place.existed || !beside || wayIntoFolderWorks(work, place.folder)) return work;
    removeEverything(work);
    endWorkFolder();
    beside = false;
  }
}

// The mark is made before anything of the folder is removed.
void putMarkIn(const fs::path& work, const fs::path& folder) {
  moveMarkIn(work, folder, false);
  flushToDisk(folder);
}

// Every entry the writer made was declared: only those were found replaceable, and only those replace.
void requireDeclaredEntries(const fs::path& work, const FolderEntries& entries) {
  for (const std::string& name : entriesOf(work))
    if (name != entries.kept && name != WorkFolderLockName && !isWritten(entries, name))
      failGeneration("the writer made " + name + ", which it did not declare");
}

// Into a folder already there the mark goes first, then the stamp goes, and the stamp comes back last: an interruption
// in between leaves a folder without a stamp, which counts as half-made, and with the mark, which tells the next
// run that the folder is its own to finish. The mark goes before the work folder: while a run's work folder is
// there, its mark is left alone. The users' folder stays whatever it is: a link to a disk not mounted now is still
// theirs. A new folder takes the work folder's lock file along, which goes once the folder is in place.
void moveIntoPlace(const fs::path& work, const Place& place, const FolderEntries& entries) {
  if (!place.existed) {
    moveEntry(work, place.folder);
    removeEverything(place.folder / WorkFolderLockName);
    flushToDisk(place.folder.parent_path());
    return;
  }
  putMarkIn(work, place.folder);
  removeEverything(place.folder / FolderStampName);
  flushToDisk(place.folder);
  for (const std::string& name : entriesOf(work)) {
    if (name == FolderStampName || name == WorkFolderLockName) continue;
    struct stat status {};
    if (name == entries.kept && lstat((place.folder / name).c_str(), &status) == 0) continue;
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
  requireWorkFolderName(place.folder, folder);
  if (place.existed) {
    const std::string refusal = whyNotOwnFolder(place.folder, entries);
    if (!refusal.empty()) failGeneration(refusal);
    requireReplaceable(place.folder, entries);
  }
  // What stopped runs left takes room, and may be what the disk lacks.
  removeUnheldWorkFolders(place.folder.parent_path(), place.folder, true);
  if (place.existed) removeUnheldWorkFolders(place.folder, place.folder, true);
  const fs::path work = makeWorkFolder(place, entries.room);
  write(work.string() + "/");
  requireDeclaredEntries(work, entries);
  writeFolderStamp(work.string(), stampHeading, entries.written);
  flushFileSystemOf(work);
  moveIntoPlace(work, place, entries);
  endWorkFolder();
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

bool isOwnFolder(const std::string& folder, const FolderEntries& entries, std::string& refusal) {
  const FolderPath path = followFolderPath(folder);
  if (!path.exists) return true;
  refusal = whyNotOwnFolder(path.folder, entries);
  return refusal.empty();
}

void removeLeftoversOfFinishedRuns(const std::string& folder) {
  const FolderPath path = followFolderPath(folder);
  if (!path.exists) return;
  const fs::path place = path.folder;
  const bool besideHeld = !removeUnheldWorkFolders(place.parent_path(), place, false);
  const bool insideHeld = !removeUnheldWorkFolders(place, place, false);
  if (besideHeld || insideHeld) return;
  std::error_code ignored;
  fs::remove_all(place / UnfinishedMarkName, ignored);
  // The lock file a new folder took along, left by a run stopped just after its move.
  const int lock = takeWorkLock(place, false);
  if (lock >= 0) {
    fs::remove(place / WorkFolderLockName, ignored);
    close(lock);
  }
}
