// A folder written beside its place (or within it) and moved in only when complete, stamped last
// (folder_stamp.h), so that an interrupted run or a crash never leaves a half-made folder that looks whole.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/folder_stamp.h"

// Put into a folder already there before anything in it is removed, and taken away after the stamp is back:
// a folder that a run stopped midway left is known as the generator's own by it.
inline constexpr const char* UnfinishedMarkName = ".pelmora-data.unfinished";
// In each work folder, locked (flock) by its run for the run's whole life: a run is known to be at work by the
// lock, which the system lets go however the run ends, also across process namespaces and, over the network,
// machines. A work folder no run holds is a stopped run's.
inline constexpr const char* WorkFolderLockName = ".pelmora-data.lock";

// What the writer makes directly below the folder.
struct FolderEntries {
  std::string kept;                  // the users' own files: they stay when they are there, in any form
  std::vector<std::string> written;  // every other entry; each replaces the folder's entry of that name whole
  uint64_t room = 0;                 // bytes the written entries take on a disk, at most
};

// Writes the folder's contents into the work folder named by its argument (ending in "/").
using FolderWriter = std::function<void(const std::string& workFolder)>;

// Runs the writer on a work folder (".<name>.partial-<letters>", locked by its run for the run's life), stamps it
// with the heading and moves it into place: a new folder whole; into a folder already there entry by entry,
// replacing each written entry, while the kept one stays when it is there, as does anything the writer does not
// write. The path is followed as the system follows it (folder_path.h).
// Before the writer runs, a folder already there must be empty or the generator's own (a stamp of any kind, the
// kept entry as a folder, or the unfinished mark), writable, and each entry to be replaced removable as far as
// the system tells beforehand (its rights, a file system mounted on it, the immutable or append-only flag); the
// disk must have room for the work. Otherwise the run ends with nothing in the folder changed and no work
// folder made. Every move is a rename, and the first is made before the work: the work folder lies beside the
// folder where that move works, else inside it (a mount point, a bind mount, a btrfs subvolume, a parent that
// cannot be written in). Work folders no run holds are removed. Every file and folder is on the disk before the
// move. Failures end the generation, taking the work folder away.
void writeFolderInPlace(const std::string& folder, const std::string& stampHeading, const FolderEntries& entries,
                        const FolderWriter& write);

// Whether the folder, where the system's walk of its path leads, has a stamp with the heading that vouches for
// every file (folder_stamp.h); when not, why not, with the system's reason when the path cannot be followed.
bool isFolderComplete(const std::string& folder, const std::string& stampHeading, std::string& reason);

// Whether a run would write into the folder: it is not there yet, or empty, or the generator's own. When not,
// the refusal a run would end with, naming an entry it would replace.
bool isOwnFolder(const std::string& folder, const FolderEntries& entries, std::string& refusal);

// What stopped runs left with the folder (their work folders, beside it or inside it, and the mark of one stopped
// after its work was in place) is taken away when no run holds it; a work folder a run holds, and the mark while a
// run is at work, stay. What cannot be taken away stays, for the next run.
void removeLeftoversOfFinishedRuns(const std::string& folder);
