// Faults in the system calls that the folder placement makes, for its tests. The test program defines rename,
// fsync, syncfs, statx and statvfs itself, standing in for the C library's, and passes every call on to it unless
// told otherwise.
#pragma once

#include <string>

namespace system_call_faults {

// The nth rename from now on (1: the next one) fails with the error, or, with error 0, the process is killed
// (SIGKILL) just before it; 0 puts no fault.
void faultRename(int nth, int error);

// A rename into the folder from anywhere outside it fails with EXDEV, as into a btrfs subvolume, which has its
// parent's mount yet a device of its own; empty: none.
void crossDeviceInto(const std::string& folder);

// statx fails with the error, as under a sandbox's filter of system calls; 0: it does not.
void refuseStatx(int error);

// statvfs tells this many bytes free for every path, in blocks of blockBytes; -1: what the disk tells.
void tellFreeRoom(long long bytes, long long blockBytes = 1);

// statvfs tells no size at all (no blocks, none free), as ramfs, a tmpfs without a limit and a FUSE file system
// without statfs do.
void tellNoSize(bool none);

// Flushing a folder fails with EINVAL, as on a file system that cannot flush one.
void refuseFolderFlushes(bool refuse);

// How many flushes of a whole file system (syncfs) were asked of a folder that held a stamp: the one flush of a
// run, after its stamp is written.
int stampedFileSystemFlushes();

}  // namespace system_call_faults
