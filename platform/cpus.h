// The CPUs of the process on Linux: what its worker pools are sized by.
#pragma once

#include <cstdint>

namespace platform {

// The CPUs this process may run on (its affinity, as taskset or a container's cpuset sets it), at least 1;
// the machine's count only when the affinity cannot be read.
int32_t usableCpus();

}  // namespace platform
