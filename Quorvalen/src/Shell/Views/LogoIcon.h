#pragma once

#include "QuorvalenDesign/BrandGlyphs.h"

namespace qv {

// The program's logo mark, drawn from its resource at the given size (points).
// Hidden from accessibility.
// [main thread]
class LogoIcon : public BrandGlyph {
    Q_OBJECT

public:
    explicit LogoIcon(double size, QWidget* parent = nullptr) : BrandGlyph({size, size}, parent) {}

protected:
    void paintGlyph(QPainter& painter, const QRectF& box) override;
};

// Paints the logo resource into `rect`, keeping its aspect ratio.
void paintLogo(QPainter& painter, const QRectF& rect);

} // namespace qv
