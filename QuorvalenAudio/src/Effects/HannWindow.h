#pragma once

#include <array>

namespace qv {

/// The shared 1024-point window of the octave-up read heads: w[i] = (1 - cos(2 pi i / 1023)) / 2.
/// Built once, thread-safely, on first use; the octaver touches it at construction so that the render
/// thread never builds it.
const std::array<float, 1024>& hannWindow() noexcept;

} // namespace qv
