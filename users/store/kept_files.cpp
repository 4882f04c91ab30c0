// Damaged user files moved aside into a dated folder under ResourceFiles/.
#include "users/store/kept_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/files.h"
#include "platform/paths.h"
#include "shell/globals.h"
#include "shell/halt.h"
#include "users/store/durable_files.h"
#include "users/store/user_data.h"

std::string KeptFilesFolder;

namespace {

constexpr char ResourceFolderName[] = "ResourceFiles";
constexpr char ShownSeparator[] = "/";
constexpr int NameAttempts = 100;  // "-2" to "-100" after a folder's name (starts within one second) or a file's
constexpr int FirstYear = 1900;    // struct tm counts years from 1900 and months from 0

struct KeptFilesState {
  std::string folderPath;  // this run's folder as a path of this file system; empty until made
};
KeptFilesState Kept;

std::string folderOfFile(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// A failed keep halts naming the file or folder it could not make; a folder of this run that holds nothing yet
// goes first (a folder that holds something stays as it is).
[[noreturn]] void haltLeavingNoEmptyFolder(const std::string& path) {
  if (!Kept.folderPath.empty() && rmdir(Kept.folderPath.c_str()) == 0) {
    Kept.folderPath.clear();
    KeptFilesFolder.clear();
  }
  haltNamingFile(KeepDamagedFileStop, path);
}

// The folder beside the kept file (the user files share one folder), named after the local time; a second
// folder of the same second gets a number.
void makeKeptFolder(const std::string& keptPath) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string name = keptFolderNameOf(local.tm_year + FirstYear, local.tm_mon + 1, local.tm_mday,
                                            local.tm_hour, local.tm_min, local.tm_sec);
  const std::string parent = folderOfFile(keptPath);
  for (int attempt = 1; attempt <= NameAttempts; ++attempt) {
    const std::string suffix = attempt == 1 ? std::string() : "-" + std::to_string(attempt);
    const std::string path = parent + "/" + name + suffix;
    const int made = platform::makePrivateFolder(path);
    if (made == 0) {
      Kept.folderPath = path;
      KeptFilesFolder = std::string(ResourceFolderName) + ShownSeparator + name + suffix;
      if (syncFolderOfFile(path) != FileFault::None) haltLeavingNoEmptyFolder(path);
      return;
    }
    if (made != EEXIST) haltWithStopText(0, KeepDamagedFileStop, path + ": " + std::strerror(made));
  }
  haltWithStopText(0, KeepDamagedFileStop, parent + "/" + name + ": " + std::strerror(EEXIST));
}

bool nameIsTaken(const std::string& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0;
}

// The file's name in this run's folder; a second file of that name in one run gets a number, so that nothing
// kept is ever replaced.
std::string keptPathOf(const std::string& path) {
  if (Kept.folderPath.empty()) makeKeptFolder(path);
  const size_t slash = path.find_last_of('/');
  const std::string base = Kept.folderPath + "/" + (slash == std::string::npos ? path : path.substr(slash + 1));
  std::string kept = base;
  for (int attempt = 2; nameIsTaken(kept); ++attempt) {
    if (attempt > NameAttempts) haltWithStopText(0, KeepDamagedFileStop, base + ": " + std::strerror(EEXIST));
    kept = base + "-" + std::to_string(attempt);
  }
  return kept;
}

// A move that fails names the place it could not reach; the file was found a moment ago.
std::string moveIntoKeptFolder(const std::string& path) {
  const std::string kept = keptPathOf(path);
  if (moveFileDurably(path, kept) != FileFault::None) haltLeavingNoEmptyFolder(kept);
  return kept;
}

}  // namespace

std::string keptFolderNameOf(int year, int month, int day, int hour, int minute, int second) {
  char name[64];
  std::snprintf(name, sizeof name, "Kept-%04d-%02d-%02d-%02d%02d%02d", year, month, day, hour, minute, second);
  return name;
}

std::string keepDamagedFile(const std::string& path) {
  const std::string kept = moveIntoKeptFolder(path);
  writeDebugLogLine("Pelmora-Test: a damaged user file was kept as " + kept);
  return kept;
}

std::string keepFileBeside(const std::string& path, const std::string& beside) {
  const std::string kept = moveIntoKeptFolder(path);
  writeDebugLogLine("Pelmora-Test: a user file was kept " + beside + " as " + kept);
  return kept;
}

// A second name costs nothing and is made at once; a file system without them gets a copy. A copy that fails
// names the damaged file when it could not be read, else the copy it could not make.
std::string keepCopyOfDamagedFile(const std::string& path) {
  const std::string kept = keptPathOf(path);
  if (linkFileDurably(path, kept) != FileFault::None) {
    const FileFault fault = copyFileDurably(path, kept);
    if (fault != FileFault::None) haltLeavingNoEmptyFolder(fault == FileFault::Read ? path : kept);
  }
  writeDebugLogLine("Pelmora-Test: a damaged user file was kept as " + kept);
  return kept;
}

void resetKeptFiles() {
  Kept.folderPath.clear();
  KeptFilesFolder.clear();
}
