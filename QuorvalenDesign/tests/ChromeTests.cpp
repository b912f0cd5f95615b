#include "QuorvalenDesign/BrandStyle.h"

#include "FakeDesignSettings.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "TestSupport/QtTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QStyleFactory>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The largest distance, over the rectangle, of a pixel from the background:
// how strongly the text inside stands out.
int strongestInk(const QImage& image, const QRect& rect, const QColor& background)
{
    int strongest = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            strongest = std::max({strongest, std::abs(pixel.red() - background.red()),
                                  std::abs(pixel.green() - background.green()),
                                  std::abs(pixel.blue() - background.blue())});
        }
    }
    return strongest;
}

QString schemeName(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? QStringLiteral("dark") : QStringLiteral("light");
}

QColor over(const QColor& top, const QColor& bottom)
{
    const double a = top.alphaF();
    const auto mix = [a](int t, int b) { return static_cast<int>(std::lround(t * a + b * (1 - a))); };
    return QColor(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()),
                  mix(top.blue(), bottom.blue()));
}

// Installs the design's style for the application and puts the previous one back.
class ChromeTest : public ::testing::TestWithParam<ColorScheme> {
protected:
    void SetUp() override
    {
        previousStyle_ = QApplication::style()->name();
        QApplication::setStyle(new BrandStyle);
        applyBrandChromeFonts();
        QDir().mkpath(QStringLiteral(QV_TEST_OUTPUT_DIR));
    }
    void TearDown() override
    {
        QToolTip::hideText();
        QApplication::setStyle(QStyleFactory::create(previousStyle_));
    }

private:
    QString previousStyle_;
};

TEST_P(ChromeTest, DisabledMenuItemsAreFainterThanEnabledOnes)
{
    test::AppearanceScope scope(true, GetParam());
    QMenu menu;
    QAction* enabled = menu.addAction(QStringLiteral("Undo Move"));
    QAction* disabled = menu.addAction(QStringLiteral("Undo Move"));
    disabled->setEnabled(false);
    menu.ensurePolished();
    EXPECT_EQ(menu.font().family(), BrandType::family);
    EXPECT_EQ(menu.font().pixelSize(), QFont(BrandType::font(BrandType::body())).pixelSize());
    const QImage image = test::renderWidget(menu, menu.sizeHint());
    const QColor background = BrandColor::surface().color(GetParam());
    const int enabledInk = strongestInk(image, menu.actionGeometry(enabled), background);
    const int disabledInk = strongestInk(image, menu.actionGeometry(disabled), background);
    // Readable, yet plainly fainter.
    EXPECT_GT(disabledInk, 40);
    EXPECT_LT(disabledInk, enabledInk * 6 / 10);
    // The frame is the design's hairline, not a bevel in the platform's greys.
    EXPECT_TRUE(test::colorsClose(image.pixelColor(image.width() / 2, 0),
                                  over(BrandColor::line().color(GetParam()), background), 8));
    image.save(QStringLiteral(QV_TEST_OUTPUT_DIR "/menu-%1.png").arg(schemeName(GetParam())));
}

TEST_P(ChromeTest, ToolTipsAreRoundedSurfacePanelsInTheInterfaceFont)
{
    test::AppearanceScope scope(true, GetParam());
    QWidget anchor;
    anchor.resize(200, 100);
    anchor.show();
    QToolTip::showText(anchor.mapToGlobal(QPoint(20, 20)), QStringLiteral("Show the tuner"), &anchor);
    QWidget* tip = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&tip] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->inherits("QTipLabel") && widget->isVisible())
                    tip = widget;
            return tip != nullptr;
        },
        2000));
    EXPECT_EQ(tip->font().family(), BrandType::family);
    const QColor surface = BrandColor::surface().color(GetParam());
    EXPECT_EQ(tip->palette().color(QPalette::ToolTipBase), surface);
    EXPECT_EQ(tip->palette().color(QPalette::ToolTipText), BrandColor::text().color(GetParam()));
    // Rounded: the corners are cut away, the middle of each edge is kept.
    EXPECT_FALSE(tip->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(tip->mask().contains(QPoint(tip->width() / 2, 0)));
    const QImage image = test::renderWidget(*tip);
    image.save(QStringLiteral(QV_TEST_OUTPUT_DIR "/tooltip-%1.png").arg(schemeName(GetParam())));
    EXPECT_TRUE(test::colorsClose(image.pixelColor(image.width() / 2, 0),
                                  over(BrandColor::line().color(GetParam()), surface), 3));
    EXPECT_TRUE(test::colorsClose(image.pixelColor(2, image.height() / 2), surface, 3));
}

// A nameless scroll area leaves the keyboard to what it holds; a named page that the keyboard
// scrolls and one whose owner chose its focus keep theirs, and a text editor, a scroll area of
// another kind, stays a Tab stop.
TEST(BrandStyleFocusTest, ScrollAreasAreNoTabStopsUnlessTheirOwnerSaysSo)
{
    BrandStyle style;
    QScrollArea plain;
    QScrollArea page;
    page.setAccessibleName(QStringLiteral("Getting started"));
    QScrollArea chosen;
    chosen.setFocusPolicy(Qt::ClickFocus);
    QPlainTextEdit editor;
    for (QWidget* widget : std::initializer_list<QWidget*>{&plain, &page, &chosen, &editor}) {
        widget->setStyle(&style);
        widget->ensurePolished();
    }
    EXPECT_EQ(plain.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(page.focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(chosen.focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(editor.focusPolicy(), Qt::StrongFocus);
}

// Only the pointer drags a splitter's handle: assistive technology does not meet it.
TEST(BrandStyleFocusTest, SplitterHandlesAreHiddenFromAssistiveTechnology)
{
    BrandStyle style;
    QSplitter split;
    split.setStyle(&style);
    split.addWidget(new QWidget);
    split.addWidget(new QWidget);
    split.handle(1)->ensurePolished();
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(split.handle(1))->state().invisible);
}

INSTANTIATE_TEST_SUITE_P(BothSchemes, ChromeTest, ::testing::Values(ColorScheme::dark, ColorScheme::light),
                         [](const auto& info) { return schemeName(info.param).toStdString(); });

} // namespace
} // namespace qv
