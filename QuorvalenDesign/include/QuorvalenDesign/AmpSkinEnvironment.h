#pragma once

#include "QuorvalenDesign/AmpSkin.h"

#include <optional>

class QWidget;

namespace qv {

// The amplifier skin handed down a widget subtree: the amplifier head sets it on
// its row of knobs, and the amplifier knobs inside draw their caps and scales in
// it. Outside such a subtree there is none.
//
// [main thread]
void setAmpSkinEnvironment(QWidget& subtree, const std::optional<AmpSkin>& skin);
std::optional<AmpSkin> ampSkinEnvironment(const QWidget* widget);

} // namespace qv
