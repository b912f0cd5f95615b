#include "QuorvalenBacking/Core/FreedMemory.h"

// A C library header first: it is what defines __GLIBC__ on the C library that has malloc_trim.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qv {

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace qv
