#pragma once

#include "QuorvalenDesign/BrandMotion.h"

class QWidget;

namespace qv {

// Lets `area` pass from its present look to the one a change is about to give it along
// `motion`: a picture of it now is laid over it and fades out while the change shows beneath.
// Nothing is laid over an area off screen, or with animations switched off. [main thread]
void fadeChange(QWidget& area, const Motion& motion);

} // namespace qv
