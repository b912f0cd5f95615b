#pragma once

#include <QProxyStyle>

namespace qv {

// The design system's look for Qt's own chrome, over the Fusion style: tool tips
// are rounded surface panels with a hairline in the line colour, menus are
// surface panels framed the same way, check boxes are wells framed in the text
// colour (accent when checked), Qt's dotted focus frame gives way to the
// application's accent ring, and disabled texts are drawn flat (no etched
// highlight) in the palette's faded colour. A nameless scroll area is no Tab stop: it only holds
// other widgets, which take the keyboard, and its focus would show nowhere while a screen reader
// landed on a nameless pane. A named one is a page that the keyboard scrolls. A splitter's handle
// and a size grip, which only the pointer drags, are hidden from assistive technology.
// [main thread]
class BrandStyle : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr double toolTipRadius = 6;
    static constexpr int toolTipPadding = 5;

    BrandStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    using QProxyStyle::polish;
    void polish(QWidget* widget) override;
};

// Gives menus, the menu bar and tool tips the interface font at the body size.
// Call once at start-up, after the fonts are registered. [main thread]
void applyBrandChromeFonts();

} // namespace qv
