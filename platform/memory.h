// Memory of the process on Linux: what the allocator holds freed is given back to the system.
#pragma once

namespace platform {

// Gives the pages the allocator holds free back to the system (glibc's malloc_trim); after a large release,
// so that the process's resident memory falls with it.
void giveFreedMemoryBack();
// From now on every block of LargeBlockBytes or more is mapped on its own and unmapped when freed (glibc's
// M_MMAP_THRESHOLD, fixed): pictures, levels and clips then go back to the system when they go, instead of
// staying in the heap of the thread that made them, which the allocator would otherwise keep for reuse.
// The free top of a heap is kept up to HeapTopKeptBytes (M_TRIM_THRESHOLD): fixing the threshold above
// left it at 128 KB, and the heap then shrank and grew again at nearly every free of the loading frames,
// each time with a page fault per page and a flush of every core's page table cache (a third of start-up).
void mapLargeBlocksApart();
inline constexpr int LargeBlockBytes = 128 * 1024;
inline constexpr int HeapTopKeptBytes = 64 * 1024 * 1024;

}  // namespace platform
