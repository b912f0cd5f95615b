/*
 * Checks that the allocation counter sees each listed way of allocating, counts only while a guard
 * is alive, and keeps large blocks apart. Each test creates an AllocationGuard, allocates and
 * frees within its life, and compares the counts. Where the guard is created matters: set-up that
 * allocates has to come before it.
 */
#include "TestSupport/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

namespace qv {
namespace {

// Each form the counter claims to see, allocating one block and releasing it. The pointers
// pass through a volatile so that the pairs are not optimised away.
struct AllocationForm {
    const char* name;
    std::function<void()> allocateAndFree;
    // Marks the forms that are skipped where the counter does not see malloc.
    bool throughMalloc = false;
};

// An alignment above the default one for new makes the compiler call the aligned operators, which
// are separate functions from the plain ones.
struct alignas(64) Aligned {
    float samples[16];
};

template <typename T> void keep(T* pointer)
{
    T* volatile kept = pointer;
    (void)kept;
}

const std::vector<AllocationForm>& allocationForms()
{
    // Built on the first call, which the loop makes before its first guard exists, so the list's
    // own allocations are not counted.
    static const std::vector<AllocationForm> forms{
        {"new",
         [] {
             int* p = new int(1);
             keep(p);
             delete p;
         }},
        {"array new",
         [] {
             int* p = new int[8];
             keep(p);
             delete[] p;
         }},
        {"nothrow new",
         [] {
             int* p = new (std::nothrow) int(1);
             keep(p);
             delete p;
         }},
        {"nothrow array new",
         [] {
             int* p = new (std::nothrow) int[8];
             keep(p);
             delete[] p;
         }},
        {"aligned new",
         [] {
             Aligned* p = new Aligned;
             keep(p);
             delete p;
         }},
        {"aligned array new",
         [] {
             Aligned* p = new Aligned[2];
             keep(p);
             delete[] p;
         }},
        {"aligned nothrow new",
         [] {
             Aligned* p = new (std::nothrow) Aligned;
             keep(p);
             delete p;
         }},
        {"malloc",
         [] {
             void* p = std::malloc(16);
             keep(p);
             std::free(p);
         },
         true},
        {"calloc",
         [] {
             void* p = std::calloc(4, 4);
             keep(p);
             std::free(p);
         },
         true},
        {"realloc",
         [] {
             // With a null pointer realloc acts like malloc, so this form also makes one block.
             void* p = std::realloc(nullptr, 16);
             keep(p);
             std::free(p);
         },
         true},
    };
    return forms;
}

TEST(AllocationCounter, SeesEveryFormItClaims)
{
    for (const AllocationForm& form : allocationForms()) {
        if (form.throughMalloc && !test::AllocationCounter::seesMalloc)
            continue;
        test::AllocationGuard guard;
        form.allocateAndFree();
        EXPECT_EQ(guard.allocations(), 1) << form.name;
        EXPECT_EQ(guard.frees(), 1) << form.name;
    }
}

TEST(AllocationCounter, SeesTheTemporaryBufferOfAStableSort)
{
    std::vector<int> values(1000);
    // 7919 shares no factor with 1000, so this yields each value from 0 to 999 once, in mixed
    // order: 0, 919, 838 and so on.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<int>((i * 7919) % 1000);
    test::AllocationGuard guard;
    std::stable_sort(values.begin(), values.end());
    // The number of buffers is up to the standard library, so the test asks for at least one, and
    // for as many frees as allocations.
    EXPECT_GE(guard.allocations(), 1);
    EXPECT_EQ(guard.frees(), guard.allocations());
}

TEST(AllocationCounter, CountsOnlyWhileArmed)
{
    {
        test::AllocationGuard outer;
        {
            test::AllocationGuard inner;
        }
        EXPECT_TRUE(test::AllocationCounter::armed); // an inner guard leaves the thread as it was
    }
    EXPECT_FALSE(test::AllocationCounter::armed);
    // The total is static and keeps what earlier guards counted, so it is compared with its value
    // before the block, not with 0.
    const long before = test::AllocationCounter::allocations.load();
    int* p = new int(2);
    keep(p);
    delete p;
    EXPECT_EQ(test::AllocationCounter::allocations.load(), before);
}

// The blocks from a size on are counted apart, and an inner guard's size lasts only its life.
TEST(AllocationCounter, CountsTheLargeBlocksApart)
{
    const test::AllocationGuard outer(1000);
    const auto allocateAndFree = [](std::size_t size) {
        char* block = new char[size];
        keep(block);
        delete[] block;
    };
    // 999 falls just short of the outer size and 1000 just meets it, which shows that the limit
    // itself counts as large.
    allocateAndFree(999);
    allocateAndFree(1000);
    {
        const test::AllocationGuard inner(10);
        allocateAndFree(20);
        EXPECT_EQ(inner.largeAllocations(), 1);
    }
    allocateAndFree(20);
    allocateAndFree(5000);
    // The three are 1000, the 20 allocated under the inner guard, and 5000. The second 20 does not
    // count, because the limit is back at 1000 once the inner guard has gone.
    EXPECT_EQ(outer.largeAllocations(), 3);
}

} // namespace
} // namespace qv
