// Folder names taken from the program's start-up (its path builder), and plain file output.
#include "tools/folder_layout.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "shell/globals.h"
#include "shell/resource_folder.h"
#include "shell/startup.h"
#include "tools/generation_failure.h"

namespace {
// What follows the data folder in a path that the program built on it.
std::string belowDataFolder(const std::string& path) {
  if (path.compare(0, DataFolder.size(), DataFolder) != 0) failGeneration("programFolderLayout", "unexpected path " + path);
  return path.substr(DataFolder.size());
}
}  // namespace

DataFolderLayout programFolderLayout() {
  // The program derives its folders from the machine's data folder; only the parts below it matter here.
  buildFolderPaths();
  DataFolderLayout layout;
  layout.soundsFolder = belowDataFolder(SoundsFolder);
  layout.imagesFolder = belowDataFolder(ImagesFolder);
  const std::string logPath = belowDataFolder(debugLogPath());
  layout.resourceFolder = logPath.substr(0, logPath.rfind('/') + 1);
  if (layout.resourceFolder.empty() || layout.soundsFolder.empty() || layout.imagesFolder.empty())
    failGeneration("programFolderLayout", "the program's folders are not below its data folder");
  return layout;
}

std::string resourceFolderName(const DataFolderLayout& layout) {
  return layout.resourceFolder.substr(0, layout.resourceFolder.size() - 1);
}

void createFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) failGeneration("createFolder", path + ": " + error.message());
}

void writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) failGeneration("writeFileBytes", "cannot create " + path);
  const size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), file);
  if (written != bytes.size() || std::fclose(file) != 0) failGeneration("writeFileBytes", "cannot write " + path);
}

void writeFileText(const std::string& path, const std::string& text) {
  writeFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}
