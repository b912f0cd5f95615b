#pragma once

namespace qv {

/// The stems an arrangement is rendered into.
enum class RenderGroup { drums, keys, bass, guitar, brass, strings, percussion };

} // namespace qv
