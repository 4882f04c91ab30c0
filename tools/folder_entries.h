// What a folder the generator makes holds directly below it, and the entries of its own that a run adds for its
// life: the placement writes them, the removal of what stopped runs left knows a run's work folder by them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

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
  uint64_t room = 0;                 // bytes the written files hold, at most
  uint64_t files = 0;                // files and folders below the folder, at most: each takes whole blocks
};

inline bool writesEntry(const FolderEntries& entries, const std::string& name) {
  return std::find(entries.written.begin(), entries.written.end(), name) != entries.written.end();
}
