// The whole data folder: folders, image packs, sound files and lessons, written in parallel and byte for
// byte the same on every run, built beside its place and moved in when complete, with a stamp that names
// the generator's version (folder_placement.h).
#pragma once

#include <cstdint>
#include <string>

#include "tools/folder_placement.h"

// The version of what the generator writes. Bump it with every change to the generator's output (a
// picture, a sound, a lesson, a file's name or place): the run command regenerates every data folder
// whose stamp names another version, and a change of the stamp's own form as well.
inline constexpr int32_t DataGeneratorVersion = 6;

// What a generated folder takes on a disk, at most (21.8 MB in 591 files and 9 folders), and how many files and
// folders it has at most: a run first asks the disk for this much room, some more, and a block of the disk for
// each file and folder. Raise them when the output grows past them.
inline constexpr uint64_t GeneratedFolderBytes = 23ull << 20;
inline constexpr uint64_t GeneratedFolderEntries = 640;

// Writes the data folder at dataFolder. A folder already there must be empty or a data folder (one with a stamp,
// a ResourceFiles folder or the mark of a run that did not finish); it keeps its ResourceFiles (the users' own
// files) and anything else the generator does not write; what the generator writes is replaced.
// threadCount 0 takes every thread of the machine; the progress goes where reportProgressTo says.
void generateDataFolder(const std::string& dataFolder, int32_t threadCount);

// Whether the folder was made by this version of the generator and is whole; when not, why not.
bool isDataFolderComplete(const std::string& dataFolder, std::string& reason);
// Whether the generator would write into the folder (none, empty or a data folder), would refuse it (with the
// refusal), or cannot tell as the folder cannot be read (with why).
FolderOwner ownerOfDataFolder(const std::string& dataFolder, std::string& why);
// Takes away what stopped runs left with the folder, unless a run is at work on it (work_folder.h).
void removeDataFolderLeftovers(const std::string& dataFolder);
