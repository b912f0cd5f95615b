#pragma once

#include "QuorvalenBacking/Session/BassSnapshot.h"

#include <memory>

namespace qv {

class BassSampleLibrary;

// A copy of the library's recorded notes for the backing's bass line; none until the library
// has loaded or when it holds no note. [main thread]
std::shared_ptr<const BassSnapshot> takeBassSnapshot(const BassSampleLibrary& library);

} // namespace qv
