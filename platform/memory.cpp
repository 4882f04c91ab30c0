// The allocator's trim.
#include "platform/memory.h"

#include <malloc.h>

namespace platform {

// The argument 0 asks the trim to keep no extra padding at the heap's top.
void giveFreedMemoryBack() { malloc_trim(0); }

void mapLargeBlocksApart() {
  mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
  mallopt(M_TRIM_THRESHOLD, KeptHeapTopBytes);
}

}  // namespace platform
