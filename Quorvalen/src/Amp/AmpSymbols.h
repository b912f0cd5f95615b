#pragma once

namespace qv {

// The symbols of the Amp page's docks and cabinet, registered once in the design's
// table (a name already there is left as it is). [main thread]
void registerAmpSymbols();

} // namespace qv
