// A folder written beside its place and moved in only when complete, with a stamp written last that
// names what made it and lists every file with its size and checksum, so that an interrupted run never
// leaves a half-made folder that looks whole, and a half-made, damaged or older folder is known as such.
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
// beside the folder are removed. Failures end the generation.
void writeFolderInPlace(const std::string& folder, const std::string& stampHeading, const std::string& keptEntry,
                        const FolderWriter& write);

// Whether the folder's stamp has the heading and every file it lists is there at its size and with its
// checksum; when not, why not (one line, naming the first file that differs).
bool isFolderComplete(const std::string& folder, const std::string& stampHeading, std::string& reason);
