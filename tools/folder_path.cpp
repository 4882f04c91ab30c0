// The system's walk of a folder's path, part by part: realpath for the part that exists, lstat and readlink
// where a link leads to what does not exist yet.
#include "tools/folder_path.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr int MostLinkHops = 40;  // as the system follows them before it says ELOOP

// The path's parts, without the empty and "." ones, which change nothing.
std::vector<std::string> partsOf(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  return parts;
}

// The parts from `from` to `to` (not included) after `root`, as text: the system resolves it.
std::string joined(const std::string& root, const std::vector<std::string>& parts, size_t from, size_t to) {
  std::string path = root;
  for (size_t i = from; i < to; ++i) path += (path.empty() || path.back() != '/' ? "/" : "") + parts[i];
  return path.empty() ? "/" : path;
}

// The real path of what exists at `path`; empty with errno set when the system cannot resolve it.
std::string realPathOf(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return {};
  std::string text = real;
  std::free(real);
  return text;
}

FolderPath failed(int error) {
  FolderPath result;
  result.error = error;
  return result;
}

// Folders still to be made: each name and the whole path within the system's limits.
int fitsTheSystem(const fs::path& folder) {
  for (const fs::path& part : folder)
    if (part.native().size() > NAME_MAX) return ENAMETOOLONG;
  return folder.native().size() >= PATH_MAX ? ENAMETOOLONG : 0;
}
}  // namespace

FolderPath followFolderPath(const std::string& given) {
  if (given.size() >= PATH_MAX) return failed(ENAMETOOLONG);
  std::string path = given;
  if (path.empty() || path[0] != '/') {
    char* working = getcwd(nullptr, 0);
    if (working == nullptr) return failed(errno);
    path = std::string(working) + "/" + path;
    std::free(working);
  }
  for (int hops = 0;;) {
    const std::vector<std::string> parts = partsOf(path);
    // The longest part of the path that exists, as the system resolves it.
    std::string real = "/";
    size_t missing = 0;
    for (; missing < parts.size(); ++missing) {
      const std::string found = realPathOf(joined("", parts, 0, missing + 1));
      if (found.empty() && errno != ENOENT) return failed(errno);
      if (found.empty()) break;
      real = found;
    }
    if (missing == parts.size()) {
      struct stat status {};
      if (stat(real.c_str(), &status) != 0) return failed(errno);
      FolderPath result;
      result.folder = real;
      result.exists = S_ISDIR(status.st_mode);
      result.error = result.exists ? 0 : ENOTDIR;
      return result;
    }
    // A link that leads nowhere yet: on from where it leads.
    const std::string next = joined(real, parts, missing, missing + 1);
    struct stat status {};
    const int examined = lstat(next.c_str(), &status) == 0 ? 0 : errno;
    if (examined != 0 && examined != ENOENT) return failed(examined);
    if (examined == 0) {
      if (++hops > MostLinkHops) return failed(ELOOP);
      // Anything but a link was made there meanwhile: the walk starts again.
      if (!S_ISLNK(status.st_mode)) continue;
      std::error_code error;
      const std::string target = fs::read_symlink(next, error).string();
      if (error) return failed(error.value());
      path = joined(target.empty() || target[0] != '/' ? real + "/" + target : target, parts, missing + 1, parts.size());
      continue;
    }
    // Below here the folders are made, each in the one above: ".." from one that is not there yet leads
    // nowhere, as the system says.
    fs::path folder = real;
    for (size_t at = missing; at < parts.size(); ++at) {
      if (parts[at] == "..") return failed(ENOENT);
      folder /= parts[at];
    }
    if (const int tooLong = fitsTheSystem(folder)) return failed(tooLong);
    FolderPath result;
    result.folder = folder.string();
    return result;
  }
}
