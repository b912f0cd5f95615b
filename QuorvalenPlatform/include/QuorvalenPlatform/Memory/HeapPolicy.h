#pragma once

namespace qv {

// Keeps the memory that the process frees for its next allocations instead of handing it
// back to the system at once. Importing a large score builds and drops some ten megabytes
// of small blocks; by default the C library returns them on the last free, and the next
// import faults every page in again, which costs more than the import's own work. The
// freed heap is kept up to a bound, and blocks up to that bound come from the heap rather
// than from mappings of their own. Called once, first thing in `main`. Returns false when
// the allocator in use does not take the policy (a sanitizer's). [main thread, before
// any other thread starts]
bool keepFreedHeap();

// Hands what the process has freed back to the system, in every allocator arena, after it let
// go of something large that will not be made again soon: a song's stems, freed on the thread
// that played them but made on render threads whose arenas keep them otherwise. Takes a few
// milliseconds. [any thread but the audio thread]
void returnFreedHeap();

} // namespace qv
