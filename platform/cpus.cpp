// The process's CPU affinity.
#include "platform/cpus.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace platform {

int32_t usableCpus() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  // Fails only on a machine of more CPUs than the set holds (1024).
  if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
  return std::max(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
}

}  // namespace platform
