// Opening the files the program reads from outside: a regular file only, refused at once when it is a FIFO,
// a device or a folder (a FIFO would otherwise hold the program until something writes into it); making the
// program's own folders.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

// The fault of a file that is there but is no regular file.
inline constexpr char NotARegularFile[] = "not a regular file";

// Opens path read-only when it is a regular file; the descriptor, or -1 with fault set to why (the system's
// text, as "No such file or directory", or NotARegularFile). Never waits for a writer.
int openRegularFile(const std::string& path, std::string& fault);
// The same as a read-only stream; nullptr with fault set to why.
FILE* openRegularStream(const std::string& path, std::string& fault);

// Makes the folder at path readable, writable and searchable by the user alone, whatever the umask: 0 when made,
// else the system's error number (EEXIST when something stands there already). A folder whose mode cannot be set
// is removed again.
int makePrivateFolder(const std::string& path);

// The system's text for an error number ("Permission denied"); any thread may call it.
std::string systemErrorText(int errorNumber);
// "path: fault", as a halt names a file and why it failed; the path alone without a fault.
std::string fileWithFault(const std::string& path, const std::string& fault);

}  // namespace platform
