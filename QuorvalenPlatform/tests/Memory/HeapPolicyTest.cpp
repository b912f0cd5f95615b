#include "QuorvalenPlatform/Memory/HeapPolicy.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::size_t pageSize()
{
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

long threadPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Allocates `count` blocks of `size` bytes, writes to each of their pages and frees them
// all, as an import builds its document and drops it. Returns the page faults it took.
long allocateTouchAndFree(std::size_t count, std::size_t size)
{
    std::vector<void*> blocks(count);
    const long before = threadPageFaults();
    for (void*& block : blocks) {
        block = std::malloc(size);
        auto* bytes = static_cast<volatile char*>(block);
        for (std::size_t at = 0; at < size; at += pageSize())
            bytes[at] = 1;
    }
    const long faults = threadPageFaults() - before;
    for (void* block : blocks)
        std::free(block);
    return faults;
}

struct HeapUse {
    const char* name;
    std::size_t count;
    std::size_t size;
};

// Eight mebibytes each time: a large score's document in small nodes, and one large buffer
// (which the C library would otherwise map and unmap on every use).
const HeapUse heapUses[] = {
    {"small blocks", 32 * 1024, 256},
    {"one large block", 1, 8 * 1024 * 1024},
};

TEST(HeapPolicy, FreedMemoryIsKeptUntilItIsReturned)
{
    if (!qv::keepFreedHeap())
        GTEST_SKIP() << "the allocator in use (a sanitizer's) does not take the policy";
    for (const bool returned : {false, true}) {
        for (const HeapUse& use : heapUses) {
            SCOPED_TRACE(std::string(use.name) + (returned ? ", returned" : ", kept"));
            const auto pages = static_cast<long>(use.count * use.size / pageSize());
            allocateTouchAndFree(use.count, use.size);
            if (returned)
                qv::returnFreedHeap();
            const long faults = allocateTouchAndFree(use.count, use.size);
            // Kept, the second round finds the pages of the first; a few faults remain for the
            // pointer list and the blocks' headers that spill onto pages not used before.
            // Returned, it faults most of them in again.
            if (returned)
                EXPECT_GT(faults, pages / 2);
            else
                EXPECT_LT(faults, pages / 20);
        }
    }
}

} // namespace
