#include "QuorvalenPlatform/Memory/HeapPolicy.h"

#include <malloc.h>

namespace qv {

namespace {

// The values glibc's own adjustment reaches once a block of its largest mapped size has
// been freed: blocks up to 32 MiB come from the heap, and a heap whose free top stays
// under twice that is not trimmed. Setting them here starts the process there.
constexpr int largestHeapBlock = 32 * 1024 * 1024;
constexpr int keptFreeTop = 2 * largestHeapBlock;

} // namespace

bool keepFreedHeap()
{
    const bool mapped = mallopt(M_MMAP_THRESHOLD, largestHeapBlock) == 1;
    const bool trimmed = mallopt(M_TRIM_THRESHOLD, keptFreeTop) == 1;
    return mapped && trimmed;
}

void returnFreedHeap()
{
    malloc_trim(0);
}

} // namespace qv
