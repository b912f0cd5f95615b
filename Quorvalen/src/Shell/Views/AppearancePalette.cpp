/*
 * Copies the application's palette onto a widget; the widget is the connection's context, so its
 * destruction ends the updates and the captured reference is not used afterwards.
 */
#include "Shell/Views/AppearancePalette.h"

#include "QuorvalenDesign/BrandAppearance.h"

#include <QApplication>
#include <QWidget>

namespace qv {

void keepAppearancePalette(QWidget& widget)
{
    const auto follow = [&widget] { widget.setPalette(QApplication::palette()); };
    follow();
    QObject::connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, &widget, follow);
}

} // namespace qv
