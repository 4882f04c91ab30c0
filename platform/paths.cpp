// Application-data folder and case-insensitive path lookup.
#include "platform/paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdlib>

namespace platform {

std::string commonAppDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The convention ignores a relative XDG_DATA_HOME.
  if (xdg != nullptr && xdg[0] == '/') {
    std::string folder = xdg;
    if (folder.back() != '/') folder += '/';
    return folder;
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    std::string folder = home;
    if (folder.back() != '/') folder += '/';
    return folder + ".local/share/";
  }
  return "";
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
