/*
 * Turns on the size-policy flag that makes layouts count a hidden widget's size.
 */
#include "Shell/Views/SteadyRoom.h"

#include <QWidget>

namespace qv {

void keepRoomWhenHidden(QWidget& widget)
{
    QSizePolicy policy = widget.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget.setSizePolicy(policy);
}

} // namespace qv
