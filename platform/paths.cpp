// Application-data folder and case-insensitive path lookup.
#include "platform/paths.h"

#include <dirent.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform {

namespace {
constexpr char DataHomeUnderHome[] = ".local/share/";
constexpr size_t UserDatabaseBufferBytes = 16384;  // when the system names no size

// Relative folders count as none: they would move with the working directory.
bool isAbsolute(const char* folder) { return folder != nullptr && folder[0] == '/'; }

std::string withSlash(const char* folder) {
  std::string text = folder;
  if (text.back() != '/') text += '/';
  return text;
}

// The home folder of the process's user in the user database; empty when it has none.
std::string userDatabaseHome() {
  const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : UserDatabaseBufferBytes);
  passwd entry;
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return "";
  return found->pw_dir != nullptr ? found->pw_dir : "";
}
}  // namespace

std::string appDataFolderOf(const char* xdgDataHome, const char* home, const char* userDatabaseHome) {
  if (isAbsolute(xdgDataHome)) return withSlash(xdgDataHome);
  if (isAbsolute(home)) return withSlash(home) + DataHomeUnderHome;
  if (isAbsolute(userDatabaseHome)) return withSlash(userDatabaseHome) + DataHomeUnderHome;
  return "";
}

std::string commonAppDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (isAbsolute(xdg) || isAbsolute(home)) return appDataFolderOf(xdg, home, nullptr);
  const std::string databaseHome = userDatabaseHome();
  return appDataFolderOf(nullptr, nullptr, databaseHome.c_str());
}

namespace {
// "NAME is not set", "NAME is empty" or "NAME is relative ("value")": a relative folder would move with the
// working folder.
std::string whyNoFolder(const char* name, const char* value) {
  if (value == nullptr) return std::string(name) + " is not set";
  if (value[0] == '\0') return std::string(name) + " is empty";
  return std::string(name) + " is relative (\"" + value + "\")";
}
}  // namespace

std::string noAppDataFolderReasonOf(const char* xdgDataHome, const char* home, const char* userDatabaseHome,
                                    unsigned userId) {
  const std::string user = " for user " + std::to_string(userId);
  const std::string database = userDatabaseHome == nullptr || userDatabaseHome[0] == '\0'
                                   ? "the user database names no home folder" + user
                                   : "the user database names a relative home folder (\"" +
                                         std::string(userDatabaseHome) + "\")" + user;
  return whyNoFolder("XDG_DATA_HOME", xdgDataHome) + ", " + whyNoFolder("HOME", home) + " and " + database;
}

std::string noAppDataFolderReason() {
  const std::string databaseHome = userDatabaseHome();
  return noAppDataFolderReasonOf(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), databaseHome.c_str(), getuid());
}

static bool pathExists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The entry of folder whose name equals name but for case, or name itself when there is none.
static std::string matchInFolder(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return name;
  std::string found = name;
  while (const dirent* entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = entry->d_name;
      break;
    }
  }
  closedir(dir);
  return found;
}

std::string resolvePath(const std::string& path) {
  std::string result;
  std::string component;
  bool resolving = true;  // once a component is missing, nothing below it can exist
  for (size_t i = 0; i <= path.size(); ++i) {
    const char c = i < path.size() ? path[i] : '\0';
    if (c != '/' && c != '\\' && c != '\0') {
      component += c;
      continue;
    }
    if (!component.empty() && component != "." && component != "..") {
      if (resolving && !pathExists(result + component)) {
        component = matchInFolder(result, component);
        resolving = pathExists(result + component);
      }
    }
    result += component;
    if (c != '\0') result += '/';
    component.clear();
  }
  return result;
}

}  // namespace platform
