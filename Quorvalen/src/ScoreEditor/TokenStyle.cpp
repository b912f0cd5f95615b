/*
 * Binds a widget's style sheet to a function that is called now and on each scheme change; the
 * connection ends with the widget.
 */
#include "ScoreEditor/TokenStyle.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"

#include <QLabel>

namespace qv {

void TokenStyle::keepStyled(QWidget* widget, std::function<QString()> styleSheet)
{
    widget->setStyleSheet(styleSheet());
    QObject::connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, widget,
                     [widget, styleSheet] { widget->setStyleSheet(styleSheet()); });
}

void TokenStyle::colourLabel(QLabel* label, const BrandColor& color)
{
    // The colour is captured by reference, so it must outlive the label.
    keepStyled(label, [label, &color] {
        return QStringLiteral("color: %1;").arg(color.color(label).name(QColor::HexArgb));
    });
}

} // namespace qv
