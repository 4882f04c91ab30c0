// Where the work folder lies, what may be replaced, and the move into place.
#include "tools/folder_placement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <vector>

#include "tools/folder_layout.h"
#include "tools/folder_path.h"
#include "tools/generation_failure.h"
#include "tools/work_folder.h"

namespace fs = std::filesystem;

namespace {
constexpr uint64_t BytesPerMebibyte = 1 << 20;
constexpr uint64_t BytesPerKibibyte = 1 << 10;
// Blocks up to this size are the usual ones: larger ones are named where the room is refused.
constexpr uint64_t UsualBlock = 4 << 10;
constexpr uint64_t StatBlockBytes = 512;  // the unit of st_blocks
// Room beyond what the entries take, an eighth more: the file system's own records and blocks part filled.
constexpr uint64_t RoomMarginDivisor = 8;
constexpr const char* UnfinishedMarkText =
    "pelmora-data was replacing this folder's entries and did not finish: its next run does\n";

std::string reasonOf(int error) { return std::strerror(error); }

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

// The names of the folder's entries, sorted; the system's reason in `error` when it cannot be listed.
std::vector<std::string> listedEntries(const fs::path& folder, std::error_code& error) {
  std::vector<std::string> names;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    names.push_back(entry->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> entriesOf(const fs::path& folder) {
  std::error_code error;
  std::vector<std::string> names = listedEntries(folder, error);
  if (error) failGeneration("cannot read " + folder.string() + ": " + error.message());
  return names;
}

bool isFolder(const fs::path& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool isLink(const fs::path& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// Why a folder already there, holding the names, is not written into, empty when it is: only a folder that is
// empty or the generator's own is, as the move replaces entries by name, and a folder of the user's own (a
// mistyped path) would lose the user's files. The users' folder counts as a folder or as a link, wherever the link
// leads (a disk not mounted now). Entries by a work folder's name count for nothing: a run stopped before it put
// its mark in may have left one inside, and one of the user's stays whatever the run does.
std::string whyNotOwnFolder(const fs::path& place, const FolderEntries& entries, std::vector<std::string> names) {
  names.erase(std::remove_if(names.begin(), names.end(),
                             [&](const std::string& name) { return isWorkFolderName(name, place); }),
              names.end());
  if (names.empty()) return {};
  for (const std::string& name : names) {
    const bool users = name == entries.kept && (isFolder(place / name) || isLink(place / name));
    if (name == FolderStampName || name == UnfinishedMarkName || users) return {};
  }
  const auto replaced =
      std::find_if(names.begin(), names.end(), [&](const std::string& name) { return writesEntry(entries, name); });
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

uint64_t wholeMebibytes(uint64_t bytes, bool up) {
  return (bytes + (up ? BytesPerMebibyte - 1 : 0)) / BytesPerMebibyte;
}

// The disk's block: every file and folder takes whole ones. The system tells its fragment size; a file system that
// allocates clusters of several blocks (ext4's bigalloc) tells the cluster only by what a folder takes, a whole
// number of them: the greatest common divisor of what the folders on the way up take on that disk. Folders kept
// within their inode take nothing, and tell nothing.
uint64_t blockOf(const fs::path& asked, const struct statvfs& disk) {
  uint64_t cluster = 0;
  struct stat first {};
  if (stat(asked.c_str(), &first) != 0) return disk.f_frsize;
  for (fs::path at = asked;; at = at.parent_path()) {
    struct stat status {};
    if (stat(at.c_str(), &status) != 0 || status.st_dev != first.st_dev) break;
    if (status.st_blocks > 0) cluster = std::gcd(cluster, static_cast<uint64_t>(status.st_blocks) * StatBlockBytes);
    if (at == at.parent_path()) break;
  }
  return std::max<uint64_t>(cluster, disk.f_frsize);
}

// The work is made only where the disk has room for it: a disk found full at the end of the work costs the whole
// work at every start. A folder not made yet takes its room where the nearest folder above it is. A disk that
// does not tell its room, or tells no size at all (ramfs, a tmpfs without a limit, a FUSE file system without
// statfs), is left to tell it when it is full.
void requireRoom(const fs::path& where, const fs::path& place, const FolderEntries& entries) {
  fs::path asked = where;
  struct statvfs disk {};
  while (statvfs(asked.c_str(), &disk) != 0) {
    if (errno != ENOENT || asked == asked.parent_path()) return;
    asked = asked.parent_path();
  }
  if (disk.f_blocks == 0) return;
  const uint64_t block = blockOf(asked, disk);
  const uint64_t needed = roomNeeded(entries, block);
  const uint64_t free = static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize;
  if (free >= needed) return;
  const std::string blocks =
      block > UsualBlock ? ", its files taking whole blocks of " + std::to_string(block / BytesPerKibibyte) + " KiB" : "";
  failGeneration("cannot make " + place.string() + ": the generation needs " +
                 std::to_string(wholeMebibytes(needed, true)) + " MiB of room on the disk of " + asked.string() +
                 blocks + ", which has " + std::to_string(wholeMebibytes(free, false)) + " MiB free (" +
                 reasonOf(ENOSPC) + "); nothing was changed");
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
fs::path makeWorkFolder(const Place& place, const FolderEntries& entries) {
  const fs::path parent = place.folder.parent_path();
  bool beside = !place.existed || (faccessat(AT_FDCWD, parent.c_str(), W_OK | X_OK, AT_EACCESS) == 0 &&
                                   seemOnOneFileSystem(parent, place.folder));
  for (;;) {
    requireRoom(beside ? parent : place.folder, place.folder, entries);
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
    if (name != entries.kept && name != WorkFolderLockName && !writesEntry(entries, name))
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
  Place place = placeFor(folder);
  requireWorkFolderName(place.folder, folder);
  const fs::path parent = place.folder.parent_path();
  // The folder above is made for a run with room only: a refused run changes nothing.
  if (!isFolder(parent)) {
    requireRoom(parent, place.folder, entries);
    createFolder(parent.string());
  }
  // A run at work on the folder is waited for before the folder is examined: its moves would be taken for faults,
  // and what it leaves is what this run finds.
  holdFolder(place.folder);
  place = placeFor(folder);
  if (place.existed) {
    const std::string refusal = whyNotOwnFolder(place.folder, entries, entriesOf(place.folder));
    if (!refusal.empty()) failGeneration(refusal);
    requireReplaceable(place.folder, entries);
  }
  // What stopped runs left takes room, and may be what the disk lacks.
  removeUnheldWorkFolders(parent, place.folder, entries, true);
  if (place.existed) removeUnheldWorkFolders(place.folder, place.folder, entries, true);
  const fs::path work = makeWorkFolder(place, entries);
  write(work.string() + "/");
  requireDeclaredEntries(work, entries);
  writeFolderStamp(work.string(), stampHeading, entries.written);
  flushFileSystemOf(work);
  moveIntoPlace(work, place, entries);
  endWorkFolder();
  letGoOfFolder();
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

FolderOwner ownerOfFolder(const std::string& folder, const FolderEntries& entries, std::string& why) {
  const FolderPath path = followFolderPath(folder);
  if (!path.exists) return FolderOwner::Own;
  std::error_code error;
  const std::vector<std::string> names = listedEntries(path.folder, error);
  if (error) {
    why = "the data folder cannot be read (" + error.message() + ")";
    return FolderOwner::Unreadable;
  }
  why = whyNotOwnFolder(path.folder, entries, names);
  return why.empty() ? FolderOwner::Own : FolderOwner::Foreign;
}

uint64_t roomNeeded(const FolderEntries& entries, uint64_t block) {
  return entries.room + entries.room / RoomMarginDivisor + entries.files * block;
}
