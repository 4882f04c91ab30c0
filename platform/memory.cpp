// The allocator's trim.
#include "platform/memory.h"

#include <malloc.h>

namespace platform {

void giveFreedMemoryBack() { malloc_trim(0); }

}  // namespace platform
