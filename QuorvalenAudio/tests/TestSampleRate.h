#pragma once

namespace qv::test {

/// The sample rate the processor tests render at.
inline constexpr float rate = 48000.0f;

} // namespace qv::test
