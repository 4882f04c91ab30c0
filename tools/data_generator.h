// The whole data folder: folders, image packs, sound files and lessons, written in parallel and byte for
// byte the same on every run, built beside its place and moved in when complete, with a stamp that names
// the generator's version (folder_placement.h).
#pragma once

#include <cstdint>
#include <string>

// The version of what the generator writes. Bump it with every change to the generator's output (a
// picture, a sound, a lesson, a file's name or place): the run command regenerates every data folder
// whose stamp names another version, and a change of the stamp's own form as well.
inline constexpr int32_t DataGeneratorVersion = 6;

// What a generated folder takes on a disk, at most (21.8 MB in 591 files): a run first asks the disk for this much
// room and some more. Raise it when the output grows past it.
inline constexpr uint64_t GeneratedFolderBytes = 23ull << 20;

// Writes the data folder at dataFolder. A folder already there must be empty or a data folder (one with a stamp,
// a ResourceFiles folder or the mark of a run that did not finish); it keeps its ResourceFiles (the users' own
// files) and anything else the generator does not write; what the generator writes is replaced.
// threadCount 0 takes every thread of the machine; the progress goes where reportProgressTo says.
void generateDataFolder(const std::string& dataFolder, int32_t threadCount);

// Whether the folder was made by this version of the generator and is whole; when not, why not.
bool isDataFolderComplete(const std::string& dataFolder, std::string& reason);
// Whether the generator would write into the folder (none, empty or a data folder); when not, its refusal.
bool isDataFolderOwn(const std::string& dataFolder, std::string& refusal);
