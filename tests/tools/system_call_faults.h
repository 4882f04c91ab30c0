// Faults in the system calls that the folder placement makes, for its tests. The test program defines rename
// and fsync itself, standing in for the C library's, and passes every call on to it unless told otherwise.
#pragma once

namespace system_call_faults {

// The nth rename from now on (1: the next one) fails with the error, or, with error 0, the process is killed
// (SIGKILL) just before it; 0 puts no fault.
void faultRename(int nth, int error);

// Flushing a folder fails with EINVAL, as on a file system that cannot flush one.
void refuseFolderFlushes(bool refuse);

}  // namespace system_call_faults
