// The folders and paths of the program on Linux: the application-data root and portable path lookup.
#pragma once

#include <string>

namespace platform {

// The machine's application-data folder with a trailing "/": $XDG_DATA_HOME, else ~/.local/share.
// Empty when neither is known, so that the data folder then starts at the file-system root.
std::string commonAppDataFolder();

// Turns a path written with "\" or "/" into a path of this file system. A component that does not
// exist as spelled is matched case-insensitively against its folder ("Sounds/" finds "sounds/");
// a component with no match keeps its spelling, so that a file about to be created keeps its name.
std::string resolvePath(const std::string& path);

}  // namespace platform
