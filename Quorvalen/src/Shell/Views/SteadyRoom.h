#pragma once

class QWidget;

namespace qv {

// Lets `widget` keep its room in its layout while it is hidden, so that what stands after
// it does not move when it comes and goes. [main thread]
void keepRoomWhenHidden(QWidget& widget);

} // namespace qv
