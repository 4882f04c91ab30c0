// Faults in the system calls that the folder placement makes, for its tests. The test program defines rename,
// fsync and syncfs itself, standing in for the C library's, and passes every call on to it unless told
// otherwise.
#pragma once

namespace system_call_faults {

// The nth rename from now on (1: the next one) fails with the error, or, with error 0, the process is killed
// (SIGKILL) just before it; 0 puts no fault.
void faultRename(int nth, int error);

// Flushing a folder fails with EINVAL, as on a file system that cannot flush one.
void refuseFolderFlushes(bool refuse);

// How many flushes of a whole file system (syncfs) were asked of a folder that held a stamp: the one flush of a
// run, after its stamp is written.
int stampedFileSystemFlushes();

}  // namespace system_call_faults
