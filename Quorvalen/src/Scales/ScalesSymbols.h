#pragma once

namespace qv {

// Adds the symbols of the Scales tab to the design system's table (star, stop,
// palette, seventh, hand, grid, each with a filled form). Safe to call again.
// [main thread]
void registerScalesSymbols();

} // namespace qv
