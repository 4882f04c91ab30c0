// The folders and paths of the program on Linux: the application-data root and portable path lookup.
#pragma once

#include <string>

namespace platform {

// Pure: the application-data folder with a trailing "/" from what names it, in this order: an absolute
// XDG_DATA_HOME, else ".local/share/" under an absolute HOME, else under the home folder that the user
// database gives (any argument may be null). Empty when none of them names a folder.
std::string appDataFolderOf(const char* xdgDataHome, const char* home, const char* userDatabaseHome);
// The machine's application-data folder, from the environment and the user database; empty when there
// is none, and then the program has no folder to keep its data in.
std::string commonAppDataFolder();
// Pure: why the three name no folder, each in a clause of its own, e.g. "XDG_DATA_HOME is relative ("data"),
// HOME is not set and the user database names no home folder for user 1000".
std::string noAppDataFolderReasonOf(const char* xdgDataHome, const char* home, const char* userDatabaseHome,
                                    unsigned userId);
// The same of the process's environment and user.
std::string noAppDataFolderReason();

// Turns a path written with "\" or "/" into a path of this file system. A component that does not
// exist as spelled is matched case-insensitively against its folder ("Sounds/" finds "sounds/");
// a component with no match keeps its spelling, so that a file about to be created keeps its name.
std::string resolvePath(const std::string& path);

}  // namespace platform
