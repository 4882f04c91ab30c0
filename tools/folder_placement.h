// A folder written beside its place and moved in only when complete, with a stamp written last that
// names what made it, lists every file with its size and checksum and ends with its count of files and the
// checksum of its own lines, so that an interrupted run or a crash never leaves a half-made folder that looks
// whole, and a half-made, damaged or older folder (or stamp) is known as such.
#pragma once

#include <functional>
#include <string>

// The stamp's file name in the folder.
inline constexpr const char* FolderStampName = "generator.stamp";

// Writes the folder's contents into the work folder named by its argument (ending in "/").
using FolderWriter = std::function<void(const std::string& workFolder)>;

// Runs the writer on a work folder beside the folder (".<name>.partial-<process id>"), stamps it with the
// heading and moves it into place: a new folder whole; into a folder already there entry by entry,
// replacing each entry the writer wrote except keptEntry (the users' own files), which stays when it is
// there. Entries the writer does not write stay as well. Work folders that runs which never finished left
// beside the folder are removed. Every file and folder is flushed to the disk before the move, and a folder
// already there is found writable before the writer runs. Failures end the generation, taking the work
// folder away.
void writeFolderInPlace(const std::string& folder, const std::string& stampHeading, const std::string& keptEntry,
                        const FolderWriter& write);

// Whether the folder's stamp (a regular file, read whole to a bound) has the heading and vouches for all its
// lines, and every file it lists is there at its size and with its checksum; when not, why not (one line of
// printable text, naming the first file that differs and the system's reason when one cannot be read).
bool isFolderComplete(const std::string& folder, const std::string& stampHeading, std::string& reason);
