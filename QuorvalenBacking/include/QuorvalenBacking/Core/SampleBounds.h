#pragma once

#include <cstddef>

namespace qv {

/// The most sample files one kit or instrument description may name; the largest set shipped
/// names a few hundred. A description naming more is refused as a whole.
inline constexpr std::size_t maximumSampleFiles = 4096;

/// The most decoded audio one kit or instrument keeps of its files as read.
inline constexpr std::size_t maximumCachedSampleBytes = 256U * 1024 * 1024;

/// The most audio one kit or instrument keeps of the notes (or shaped samples) rendered from
/// its files: songs rendered one after another by the same service keep adding notes of new
/// lengths, which must not add up for as long as the service lives.
inline constexpr std::size_t maximumCachedNoteBytes = 64U * 1024 * 1024;

} // namespace qv
