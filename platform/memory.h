// Memory of the process on Linux: what the allocator holds freed is given back to the system.
#pragma once

namespace platform {

// Gives the pages the allocator holds free back to the system (glibc's malloc_trim); after a large release,
// so that the process's resident memory falls with it.
void giveFreedMemoryBack();
// From now on every block of LargeBlockBytes or more is mapped on its own and unmapped when freed (glibc's
// M_MMAP_THRESHOLD, fixed): pictures, levels and clips then go back to the system when they go, instead of
// staying in the heap of the thread that made them, which the allocator would otherwise keep for reuse.
// The heap keeps up to KeptHeapTopBytes free at its top (M_TRIM_THRESHOLD, which the fixed threshold would
// leave at 128 KB): the drawing frees and takes again blocks of 64 KB several times a frame, and each shrink
// of the heap stops every core the program's threads ran on to flush their address tables, a few
// milliseconds of every frame. giveFreedMemoryBack still gives the top back after a large release.
void mapLargeBlocksApart();
inline constexpr int LargeBlockBytes = 128 * 1024;
inline constexpr int KeptHeapTopBytes = 8 * 1024 * 1024;

}  // namespace platform
