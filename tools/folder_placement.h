// A folder written beside its place (or within it) and moved in only when complete, stamped last
// (folder_stamp.h), so that an interrupted run or a crash never leaves a half-made folder that looks whole.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/folder_stamp.h"

// Put into a folder already there before anything in it is removed, and taken away after the stamp is back:
// a folder that a run stopped midway left is known as the generator's own by it.
inline constexpr const char* UnfinishedMarkName = ".pelmora-data.unfinished";

// What the writer makes directly below the folder.
struct FolderEntries {
  std::string kept;                  // the users' own files: they stay when they are there
  std::vector<std::string> written;  // every other entry; each replaces the folder's entry of that name whole
};

// Writes the folder's contents into the work folder named by its argument (ending in "/").
using FolderWriter = std::function<void(const std::string& workFolder)>;

// Runs the writer on a work folder (".<name>.partial-<process id>"), stamps it with the heading and moves it
// into place: a new folder whole; into a folder already there entry by entry, replacing each written entry,
// while the kept one stays when it is there, as does anything the writer does not write. The path is followed
// as the system follows it (folder_path.h).
// Before the writer runs, a folder already there must be empty or the generator's own (a stamp of any kind, the
// kept entry as a folder, or the unfinished mark), writable, and each entry to be replaced removable as far as
// the system tells beforehand (its rights, a file system mounted on it, the immutable or append-only flag);
// otherwise the run ends with nothing in it changed. Every move is a rename within one mount, as the system
// tells it: the work folder lies beside the folder, or inside it where its parent is on another mount (a mount
// point, a bind mount) or cannot be written in. Work folders of runs that never finished are removed. Every
// file and folder is on the disk before the move. Failures end the generation, taking the work folder away.
void writeFolderInPlace(const std::string& folder, const std::string& stampHeading, const FolderEntries& entries,
                        const FolderWriter& write);

// Whether the folder, where the system's walk of its path leads, has a stamp with the heading that vouches for
// every file (folder_stamp.h); when not, why not, with the system's reason when the path cannot be followed.
bool isFolderComplete(const std::string& folder, const std::string& stampHeading, std::string& reason);

// For a complete folder: what a run stopped after its work was in place left (its mark, its work folder), and
// work folders of runs that never finished, are taken away, unless a run is still at work on the folder. What
// cannot be taken away stays, for the next run.
void removeLeftoversOfFinishedRuns(const std::string& folder);
