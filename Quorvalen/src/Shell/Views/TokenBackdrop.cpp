#include "Shell/Views/TokenBackdrop.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"

#include <QWidget>

namespace qv {

void keepTokenBackdrop(QWidget& widget, const BrandColor& color)
{
    widget.setAutoFillBackground(true);
    const auto fill = [&widget, &color] {
        QPalette backdrop = widget.palette();
        backdrop.setColor(QPalette::Window, color.color(&widget));
        widget.setPalette(backdrop);
    };
    fill();
    QObject::connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, &widget, fill);
}

} // namespace qv
