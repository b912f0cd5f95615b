#pragma once

#include "QuorvalenDesign/BrandGlyphs.h"

namespace qv {

// The program's logo mark at the given size (points): the application's icon as
// it is at each paint, with smooth rounded corners. Hidden from accessibility.
// [main thread]
class LogoIcon : public BrandGlyph {
    Q_OBJECT

public:
    explicit LogoIcon(double size, QWidget* parent = nullptr);

protected:
    void paintGlyph(QPainter& painter, const QRectF& box) override;
};

// Paints the application's icon (the logo resource until one is set) into `rect`,
// centred and fitted keeping its aspect ratio.
void paintLogo(QPainter& painter, const QRectF& rect);

// The corner radius of a logo mark `side` points wide.
constexpr double logoCornerRadius(double side)
{
    return 0.2 * side;
}

// Paints the logo mark: the application's icon in `rect`, clipped to a rectangle whose
// smooth corners have the radius `logoCornerRadius` of its side.
void paintLogoMark(QPainter& painter, const QRectF& rect);

} // namespace qv
