// The program's own folder ResourceFiles/: made when it is missing, held by one running program, and its log.
#pragma once

#include <string>

// Exit code of a start that finds its folder held by a program already running. A halt ends with its stop number
// modulo 250 (1 to 249), the other early ends with 7, 8 or 101: none of them gives this one.
inline constexpr int AlreadyRunningExitCode = 250;
// The file whose lock holds the folder; only the lock counts, never whether the file is there.
inline constexpr char FolderLockName[] = "pelmora.lock";

// The folder's name below the data folder, as the program names it.
inline constexpr char ResourceFolderName[] = "ResourceFiles";

// DataFolder + "ResourceFiles", as the file system spells it, without a trailing "/".
std::string resourceFolderPath();
// The log's path: DataFolder + "ResourceFiles/debug.txt", as the file system spells it.
std::string debugLogPath();

// Start-up's step before anything of the user files is read, in this order: the folder is made (0700 whatever the
// umask) when it is missing; its lock is taken for the rest of the process's life, and the lock file left readable
// and writable by the user (0600) for the next start; the log of the last start is kept and the log opened anew
// (openDebugLog). A start that cannot go on ends here, saying why on standard error:
// AlreadyRunningExitCode when another program holds the folder, having changed nothing; LogNameFailedExitCode for
// a path too long; LogCreateFailedExitCode for a folder that cannot be made, is no folder or cannot be written in.
void openResourceFolder();
