/*
 * Turns on background filling and leaves the window colour role to the token keeper.
 */
#include "Shell/Views/TokenBackdrop.h"

#include "Shell/Views/TokenColor.h"

#include <QWidget>

namespace qv {

void keepTokenBackdrop(QWidget& widget, const BrandColor& color)
{
    widget.setAutoFillBackground(true);
    keepTokenColor(widget, QPalette::Window, color);
}

} // namespace qv
