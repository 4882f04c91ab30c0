// A folder written beside its place and moved in only when complete, with a stamp written last that
// names what made it, lists every file with its size and checksum and ends with its count of files and the
// checksum of its own lines, so that an interrupted run or a crash never leaves a half-made folder that looks
// whole, and a half-made, damaged or older folder (or stamp) is known as such.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The stamp's file name in the folder.
inline constexpr const char* FolderStampName = "generator.stamp";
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
// while the kept one stays when it is there, as does anything the writer does not write. A link is followed:
// the work folder lies beside the folder it leads to, on its file system, or inside that folder where the
// folder's parent is another file system (a mount point) or cannot be written in, so that every move is a
// rename.
// Before the writer runs, a folder already there must be empty or the generator's own (a stamp of any kind, the
// kept entry as a folder, or the unfinished mark), writable, and each entry to be replaced removable; otherwise
// the run ends with nothing in it changed. Work folders of runs that never finished are removed. Every file
// and folder is on the disk before the move. Failures end the generation, taking the work folder away.
void writeFolderInPlace(const std::string& folder, const std::string& stampHeading, const FolderEntries& entries,
                        const FolderWriter& write);

// Whether the folder's stamp (a regular file, read whole to a bound) has the heading and vouches for all its
// lines, and every file it lists is there at its size and with its checksum; when not, why not (one line of
// printable text, naming the first file that differs and the system's reason when one cannot be read).
bool isFolderComplete(const std::string& folder, const std::string& stampHeading, std::string& reason);
