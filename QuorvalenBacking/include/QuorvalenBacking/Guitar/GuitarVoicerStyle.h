#pragma once

namespace qv {

namespace GuitarVoicer {

/// The chord shape family a guitar voicing is drawn from.
enum class Style { full, power, shell, top, skank };

} // namespace GuitarVoicer

} // namespace qv
