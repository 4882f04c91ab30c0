// Memory of the process on Linux: what the allocator holds freed is given back to the system.
#pragma once

namespace platform {

// Gives the pages the allocator holds free back to the system (glibc's malloc_trim); after a large release,
// so that the process's resident memory falls with it.
void giveFreedMemoryBack();

}  // namespace platform
