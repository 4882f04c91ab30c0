// A run's life beside its folder: one run at a time holds the folder, each run makes its work folder under a name
// of its own and holds it for its life, and what stopped runs left is taken away, never a folder of the user's.
#pragma once

#include <filesystem>
#include <string>

#include "tools/folder_entries.h"

// Holds the folder for this run until letGoOfFolder or the run's end: the lock (flock) of the folder above it,
// which must be there, or of the folder itself where the one above cannot be opened. A run at work on it (in any
// process namespace of this machine) is waited for, with a line that says so. The lock is the run's alone: a
// process it forks (a speech worker) does not keep it. Where the file system cannot lock a folder, runs go on
// unordered.
void holdFolder(const std::filesystem::path& place);
void letGoOfFolder();

// Ends the run, naming the folder as given, when the work folder's name (the folder's, with some characters more)
// is too long for the system.
void requireWorkFolderName(const std::filesystem::path& place, const std::string& given);
// Whether an entry's name is one of the folder's work folders, of this version or an older one.
bool isWorkFolderName(const std::string& name, const std::filesystem::path& place);
// Whether the folder at `path`, named as a work folder, is what a run left: nothing in it but the generator's own
// entries (what it writes, its stamp, lock file and mark), the users' folder empty, as every version's work
// folders hold. Anything else by that name is the user's.
bool isRunsWorkFolder(const std::filesystem::path& path, const FolderEntries& entries);

// This run's work folder, in `where`: made under a new name and locked for the run's life. A failure or a signal
// takes it away.
std::filesystem::path startWorkFolder(const std::filesystem::path& where, const std::filesystem::path& place);
// The work folder is gone (taken away, or moved in as the folder): its lock goes with it.
void endWorkFolder();

// Takes away the work folders of the folder's own in `where` that no run holds; true when none is held. A folder of
// the user's own by such a name stays, as does anything that is no folder. With failOnError, one that cannot be
// taken away ends the run.
bool removeUnheldWorkFolders(const std::filesystem::path& where, const std::filesystem::path& place,
                             const FolderEntries& entries, bool failOnError);

// What stopped runs left with the folder (their work folders, beside it or inside it, and the mark of one stopped
// after its work was in place) is taken away, unless a run is at work on the folder: a work folder a run holds,
// and the mark while a run is at work, stay. What cannot be taken away stays, for the next run.
void removeLeftoversOfFinishedRuns(const std::string& folder, const FolderEntries& entries);
