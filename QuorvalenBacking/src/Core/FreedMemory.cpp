#include "QuorvalenBacking/Core/FreedMemory.h"

// A C library header first: it is what defines __GLIBC__ on the C library that has malloc_trim.
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QV_ADDRESS_SANITIZER 1
#endif

// Under the address sanitizer the C library's allocator is not the one in use: it is never
// set up, and trimming it from two threads at once races its first setting up.
#if defined(__GLIBC__) && !defined(QV_ADDRESS_SANITIZER)
#define QV_TRIMS_FREED_MEMORY 1
#include <malloc.h>
#endif

namespace qv {

void returnFreedMemory()
{
#if defined(QV_TRIMS_FREED_MEMORY)
    malloc_trim(0);
#endif
}

} // namespace qv
