// A folder written beside its place (or within it) and moved in only when complete, stamped last
// (folder_stamp.h), so that an interrupted run or a crash never leaves a half-made folder that looks whole.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tools/folder_entries.h"
#include "tools/folder_stamp.h"

// Writes the folder's contents into the work folder named by its argument (ending in "/").
using FolderWriter = std::function<void(const std::string& workFolder)>;

// Runs the writer on a work folder (".<name>.partial-<letters>", locked by its run for the run's life), stamps it
// with the heading and moves it into place: a new folder whole; into a folder already there entry by entry,
// replacing each written entry, while the kept one stays when it is there, as does anything the writer does not
// write. The path is followed as the system follows it (folder_path.h). One run at a time holds the folder
// (work_folder.h): a run at work on it is waited for first.
// Before the writer runs, a folder already there must be empty or the generator's own (a stamp of any kind, the
// kept entry as a folder or a link, or the unfinished mark), writable, and each entry to be replaced removable as
// far as the system tells beforehand (its rights, a file system mounted on it, the immutable or append-only flag);
// the disk must have room for the work (roomNeeded). Otherwise the run ends with nothing in the folder changed and
// no work folder made. Every move is a rename, and the first is made before the work: the work folder lies beside
// the folder where that move works, else inside it (a mount point, a bind mount, a btrfs subvolume, a parent that
// cannot be written in). Work folders no run holds are removed. Every file and folder is on the disk before the
// move. Failures end the generation, taking the work folder away.
void writeFolderInPlace(const std::string& folder, const std::string& stampHeading, const FolderEntries& entries,
                        const FolderWriter& write);

// Whether the folder, where the system's walk of its path leads, has a stamp with the heading that vouches for
// every file (folder_stamp.h); when not, why not, with the system's reason when the path cannot be followed.
bool isFolderComplete(const std::string& folder, const std::string& stampHeading, std::string& reason);

// Whether a run would write into the folder (Own: it is not there yet, or empty, or the generator's own), or
// would refuse it (Foreign, with the refusal a run would end with, naming an entry it would replace), or whether
// the folder cannot be listed (Unreadable, with why: "the data folder cannot be read (<the system's reason>)").
enum class FolderOwner { Own, Foreign, Unreadable };
FolderOwner ownerOfFolder(const std::string& folder, const FolderEntries& entries, std::string& why);

// The room the work takes on a disk whose files and folders each take whole blocks of `block` bytes: the bytes the
// files hold, an eighth more for the file system's own records, and a block more for each file and folder.
uint64_t roomNeeded(const FolderEntries& entries, uint64_t block);
