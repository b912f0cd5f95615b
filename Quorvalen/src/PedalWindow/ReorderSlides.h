#pragma once

#include "QuorvalenDesign/BrandMotion.h"

namespace qv {

// How the pieces a drag reorders slide aside while it goes on, and settle when it ends: the
// board's slots and the signal run's stages move alike.
inline constexpr Motion reorderLiveSlide{Motion::Kind::spring, 0.18, 0.86};
inline constexpr Motion reorderDropSlide{Motion::Kind::spring, 0.18, 0.9};

} // namespace qv
