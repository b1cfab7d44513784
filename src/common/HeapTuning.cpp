#include "common/HeapTuning.h"

// Any C library header tells which library this is.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepFreedHeap()
{
#if defined(__GLIBC__)
    // Freed memory at the top of the heap stays there, up to this much, rather
    // than going back to the system at once.
    constexpr int kKeptBytes = 1 << 30;
    // The heap grows in large steps rather than a little at each call.
    constexpr int kGrowthBytes = 64 << 20;
    // Blocks up to this size come from the heap, where a freed one is reused,
    // rather than from mappings of their own that go back when freed. Fixing
    // it also stops the library from moving the two figures above by itself.
    constexpr int kOwnMappingFrom = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
    mallopt(M_TRIM_THRESHOLD, kKeptBytes);
    mallopt(M_TOP_PAD, kGrowthBytes);
#endif
}
