// User files found damaged at start: moved aside, unchanged, into a dated folder under ResourceFiles/
// before anything new is written in their place, so that nothing of a user's data is ever destroyed.
#pragma once

#include <string>

// --- kept for the program's life ------------------------------------------------------------------
// The folder of this run's kept files as the user sees it ("ResourceFiles/Kept-2026-12-14-103005");
// empty while nothing was kept.
extern std::string KeptFilesFolder;

// Moves the file (or the link, folder or whatever stands at path) into this run's folder of kept files (made
// on the first call, 0700 whatever the umask) and returns its new path. Halts with KeepDamagedFileStop when it
// cannot be moved, naming the folder or the kept path it could not make; the folder goes again while it is empty.
std::string keepDamagedFile(const std::string& path);
// The same for a file of a set kept only because another file of the set is damaged or missing: the log says
// "kept " and `beside` ("beside the damaged users file") instead of calling the file damaged.
std::string keepFileBeside(const std::string& path, const std::string& beside);
// Keeps the same bytes in this run's folder and leaves the file where it is, for a repair that rebuilds it
// from itself in a temporary file and renames that over it: whenever the repair is cut short, the damaged
// file is in its place or the rebuilt one is, with the damaged bytes kept. Returns the kept path; halts as
// keepDamagedFile, naming the damaged file instead when it could not be read.
std::string keepCopyOfDamagedFile(const std::string& path);

// Back to a run that has kept nothing, for a new data folder.
void resetKeptFiles();

// The folder's name for a local time: "Kept-" and the date and time, "Kept-2026-12-14-103005".
std::string keptFolderNameOf(int year, int month, int day, int hour, int minute, int second);
