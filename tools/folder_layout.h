// The data folder's layout as the program builds its paths: the folder names come from the program itself.
#pragma once

#include <string>
#include <vector>

struct DataFolderLayout {
  std::string resourceFolder;  // the users, timeline and score files and the log; ends in "/"
  std::string soundsFolder;    // ends in "/"
  std::string imagesFolder;    // ends in "/"
};

// The program's folder names below its data folder, whatever lies on the disk.
DataFolderLayout programFolderLayout();
// The name of the users' folder ("ResourceFiles"), without the slash.
std::string resourceFolderName(const DataFolderLayout& layout);
// A folder's name as an entry of the folder above it: without its closing slash.
std::string folderEntryName(const std::string& folder);

// Creates the folder and every folder above it; fails the generation when it cannot.
void createFolder(const std::string& path);
// Writes the bytes as the file's whole content.
void writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
void writeFileText(const std::string& path, const std::string& text);
