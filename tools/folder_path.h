// Where a folder's path leads, as the system follows it: the program opens its data folder by the path as
// given, so the generator and the check must write and read where the system's own walk of that path ends.
#pragma once

#include <string>

struct FolderPath {
  std::string folder;  // the real path where the folder is, or will be made: absolute, without links or ".."
  bool exists = false;  // a folder is there
  int error = 0;        // the system's reason when the path cannot be followed (or leads to no folder): errno
};

// Follows the path through the part of it that exists, with the system's own resolution (links and "..",
// which after a link leads to the parent of the link's target, not of the link). A link at the end of that part
// that leads nowhere yet leads on to where the folder is made. What follows is made, folder by folder: a ".."
// there leads nowhere (ENOENT), as the system says of it.
FolderPath followFolderPath(const std::string& given);
