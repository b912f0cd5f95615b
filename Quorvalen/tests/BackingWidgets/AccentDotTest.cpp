#include "BackingWidgets/AccentDot.h"

#include "QuorvalenDesign/BrandColor.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Lit, the dot is an accent circle in its 6 pt square; dark, it draws nothing and keeps
// its size, so that the title beside it does not move.
TEST(AccentDotTest, ALitDotIsAnAccentCircleAndADarkOneDrawsNothing)
{
    AccentDot dot(false);
    for (const bool lit : {true, false, true}) {
        dot.setLit(lit);
        QImage image(dot.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        dot.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(dot.size(), QSize(6, 6));
        EXPECT_EQ(image.pixelColor(3, 3), lit ? BrandColor::accent().color(&dot) : QColor(Qt::transparent))
            << lit;
        EXPECT_LT(image.pixelColor(0, 0).alpha(), 32) << "a circle leaves the corners all but clear";
    }
}

} // namespace
} // namespace qv
