#pragma once

namespace qv {

/// Hands what the process has freed back to the system, in every allocator arena. A render's
/// jobs free their notes, decoded files and working buffers on threads whose arenas would
/// otherwise keep them resident beside the stems still being made. Takes a few milliseconds.
/// [any thread but the audio thread]
void returnFreedMemory();

} // namespace qv
