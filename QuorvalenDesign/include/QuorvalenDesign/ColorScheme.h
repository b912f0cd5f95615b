#pragma once

namespace qv {

// The two colour schemes a view can be drawn in.
enum class ColorScheme { dark, light };

} // namespace qv
