#pragma once

#include "QuorvalenBacking/Core/StemGroup.h"

namespace qv {

/// The stems an arrangement is rendered into: the renderer's groups, so section levels pass
/// from the arranger to the renderer unchanged.
using RenderGroup = BackingRenderer::Group;

} // namespace qv
