// A folder's stamp, written last: it names what made the folder, lists every file with its size and checksum
// and ends with its count of files and the checksum of its own lines, so that a half-made, damaged or older
// folder (or stamp) is known as such.
#pragma once

#include <string>
#include <vector>

// The stamp's file name in the folder.
inline constexpr const char* FolderStampName = "generator.stamp";

// Writes the stamp of every file below the folder's entries named, headed by the heading. Failures end the
// generation.
void writeFolderStamp(const std::string& folder, const std::string& heading, const std::vector<std::string>& entries);

// Whether the stamp of the folder (a folder that is there, named by its real path) has the heading and vouches
// for all its lines, and every file it lists is there at its size and with its checksum; when not, why not (one
// line of printable text, naming the first file that differs and the system's reason when one cannot be read).
bool stampVouchesForFolder(const std::string& folder, const std::string& heading, std::string& reason);

// Text from outside (a path, a file's line), fit for one line of a terminal: what is not printable shows as
// "\xNN".
std::string printableText(const std::string& text);
