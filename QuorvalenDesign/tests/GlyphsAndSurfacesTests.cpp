/*
 * Checks drawn shapes, surfaces and small controls from three sides: pixels and path points, mouse
 * clicks, and what Qt's accessibility layer reports. Widgets are rendered into an image and
 * sampled at chosen points, so the coordinates in a test depend on the sizes set just before.
 * Clicks go through QTest and are counted by a QSignalSpy, whose count carries on to the end of
 * its test.
 */
#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandGlyphs.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/PlateBehind.h"
#include "QuorvalenDesign/WarningLine.h"

#include "QuorvalenDesign/BrandColor.h"
#include "TestSupport/QtTestSupport.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace qv {
namespace {

// Each axis is compared on its own, so the tolerance is a box and not a radius.
void expectPoint(QPointF actual, QPointF expected, double tolerance = 0.05)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

TEST(HandCircle, StartsAtMinus120AndOvershootsAtTheTop)
{
    // QPainterPath keeps a quadratic curve as a cubic one, in three elements, which is why 13
    // curves and the opening move add up to 40.
    const QPainterPath path = brandHandCirclePath(QRectF(0, 0, 100, 100));
    // With the centre at (50, 50), a radius of 50 and y growing downwards, −120° gives x = 50 − 25
    // and y = 50 − 43.30 = 6.70. The end is 53.5 above the centre, so the path leaves its
    // rectangle by 3.5.
    expectPoint(path.elementAt(0), QPointF(25, 6.70));
    expectPoint(path.currentPosition(), QPointF(50, -3.5));
    // Open: 1 move and 13 quadratic curves (each a control point and an end).
    EXPECT_EQ(path.elementCount(), 1 + 13 * 3);
}

TEST(DocumentShapes, CutTheFoldAndRoundTheTrailingCorners)
{
    const QRectF sheet(0, 0, 100, 140);
    const QPainterPath fold = brandDocumentFoldPath(sheet);
    expectPoint(fold.elementAt(0), QPointF(86, 0));
    expectPoint(fold.elementAt(1), QPointF(86, 14));
    expectPoint(fold.elementAt(2), QPointF(100, 14));
    const QPainterPath document = brandDocumentPath(sheet);
    // The cut runs along x − y = 86: (99, 1) gives 98 and is off the page, (85, 1) gives 84 and is
    // on it.
    EXPECT_FALSE(document.contains(QPointF(99, 1)));
    EXPECT_TRUE(document.contains(QPointF(85, 1)));
    EXPECT_FALSE(document.contains(QPointF(99.5, 139.5)));
    EXPECT_TRUE(document.contains(QPointF(0.5, 139.5)));

    // A narrow page rounds with half its width; its left corners stay square.
    const QPainterPath narrow = brandScorePagePath(QRectF(0, 0, 16, 40));
    EXPECT_TRUE(narrow.contains(QPointF(0.2, 0.2)));
    // Width 16 gives a radius of 8, centred at (8, 8) for the top right corner. (15.5, 0.5) is
    // about 10.6 from there and so outside, while (15.5, 20) is on the straight part of the same
    // edge.
    EXPECT_FALSE(narrow.contains(QPointF(15.5, 0.5)));
    EXPECT_TRUE(narrow.contains(QPointF(15.5, 20)));
}

TEST(Glyphs, KeepTheirWidthsWhateverTheyAreOffered)
{
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* nut = new BrandNut(30);
    auto* playhead = new BrandFretPlayhead(30);
    auto* rule = new BrandStringRule;
    layout->addWidget(nut);
    layout->addWidget(playhead);
    layout->addWidget(rule);
    row.resize(300, 40);
    // Widths are settled when the layout runs, not when widgets are added, so the row is rendered
    // before they are read.
    test::renderWidget(row);
    EXPECT_EQ(nut->width(), 4);
    EXPECT_EQ(playhead->width(), 3);
    EXPECT_GT(rule->width(), 200);
    EXPECT_EQ(BrandIconCircle("plus", 20, true).size(), QSize(20, 20));
}

TEST(Glyphs, DecorativeViewsAreHiddenFromAccessibility)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* nut = new BrandNut(30);
    auto* rule = new BrandStringRule;
    auto* circle = new BrandIconCircle("plus", 20, true);
    auto* page = new BrandDocumentPage(Qt::white, 100, 140, new QLabel("Score"));
    for (QWidget* widget : std::initializer_list<QWidget*>{nut, rule, circle, page}) {
        layout->addWidget(widget);
    }
    // A widget that is not on screen reports itself invisible anyway. Showing the window first
    // makes the flag below say something about the glyphs themselves.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (QWidget* widget : std::initializer_list<QWidget*>{nut, rule, circle, page}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->state().invisible) << widget->metaObject()->className();
        // The page holds a label, so a count of 0 shows that a decorative view hides its content
        // as well as itself.
        EXPECT_EQ(face->childCount(), 0) << widget->metaObject()->className();
    }
}

TEST(Surfaces, TabTitleSpeaksTitleAndSubtitleAsHeader)
{
    BrandTabTitle plain("Partitions", "");
    BrandTabTitle full("Partitions", "12 scores");
    EXPECT_EQ(plain.accessibleName(), "Partitions");
    EXPECT_EQ(full.accessibleName(), "Partitions, 12 scores");
    EXPECT_GT(full.sizeHint().height(), plain.sizeHint().height());
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&full);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Heading);

    // A plain label marked as a header, even one already spoken as a label, is heard as a
    // header with its text.
    QLabel title("Manage presets");
    QAccessible::queryAccessibleInterface(&title);
    markAsHeader(title);
    QAccessibleInterface* heading = QAccessible::queryAccessibleInterface(&title);
    EXPECT_EQ(heading->role(), QAccessible::Heading);
    EXPECT_EQ(heading->text(QAccessible::Name), "Manage presets");
}

// A label may meet assistive technology before it is marked; it is still read as a header,
// and a decorative one not at all.
TEST(Surfaces, AMarkTakesEffectOnAWidgetAlreadySeenByAssistiveTechnology)
{
    QLabel header("Catalogue");
    QLabel ornament("·");
    // These queries do two jobs: they record the role of an unmarked label, and they make Qt
    // create and cache an interface for it, which the marks below then have to overcome.
    ASSERT_EQ(QAccessible::queryAccessibleInterface(&header)->role(), QAccessible::StaticText);
    ASSERT_EQ(QAccessible::queryAccessibleInterface(&ornament)->role(), QAccessible::StaticText);
    markAsHeader(header);
    markAsDecorative(ornament);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&header)->role(), QAccessible::Heading);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&ornament)->role(), QAccessible::Graphic);
}

TEST(Surfaces, PageIsTheTokenGradient)
{
    BrandPage page;
    const QImage image = test::renderWidget(page, QSize(40, 200));
    EXPECT_TRUE(test::colorsClose(image.pixelColor(20, 0), BrandColor::pageTop().color(&page), 2));
    EXPECT_TRUE(test::colorsClose(image.pixelColor(20, 199), BrandColor::pageBottom().color(&page), 3));
}

// The triangle is painted in the line's colour in the room before the text, outlined or
// filled as the line asks; the text carries no glyph of its own.
// An editor window lies on the editor colour with the accent edge along its top, under the
// content added before or after, at every size, and silent to pointers and screen readers.
TEST(Surfaces, AnEditorWindowKeepsItsBackdropUnderItsContentAtEverySize)
{
    QWidget window;
    auto* before = new QWidget(&window);
    // Qt puts a new child on top of its siblings. Called after one child exists and before the
    // other, this has to place its backdrop below the first and keep it below the second.
    brandEditorWindow(window);
    auto* after = new QWidget(&window);
    for (QWidget* content : {before, after}) {
        content->setAutoFillBackground(true);
        QPalette palette = content->palette();
        palette.setColor(QPalette::Window, Qt::magenta);
        content->setPalette(palette);
    }
    before->setGeometry(0, 40, 20, 20);
    after->setGeometry(30, 40, 20, 20);
    // The second size is larger both ways, so a backdrop that kept its first size would leave the
    // probes at x = 418 bare.
    for (const QSize size : {QSize(200, 100), QSize(420, 260)}) {
        window.resize(size);
        const QImage shown = test::renderWidget(window);
        const int right = size.width() - 2;
        EXPECT_TRUE(test::colorsClose(shown.pixel(right, 1), BrandColor::accent().color(&window), 2))
            << right;
        EXPECT_TRUE(
            test::colorsClose(shown.pixel(right, size.height() - 2), BrandColor::editor().color(&window), 2))
            << right;
        EXPECT_EQ(shown.pixelColor(10, 50), QColor(Qt::magenta));
        EXPECT_EQ(shown.pixelColor(40, 50), QColor(Qt::magenta));
        // childAt passes over widgets that are transparent to the mouse, so null here means that
        // the backdrop lets a click through to the window.
        EXPECT_EQ(window.childAt(right, size.height() - 2), nullptr) << "clicks reach the window";
    }
    QWidget* backdrop = window.findChild<BrandEditorBackdrop*>();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(backdrop)->state().invisible);
}

TEST(Surfaces, WarningLineLeadsWithItsTriangle)
{
    struct Drawn {
        int inked = 0;
        // Two rows above the triangle's base, on either side of the mark: inside a filled
        // triangle, between the sides of an outlined one.
        bool filledInside = false;
    };
    // Renders the line and looks for the given colour in the first side columns, which leaves the
    // text out of the count. Rows are scanned downwards, so base ends as the lowest inked row, or
    // stays −1 when nothing matches.
    const auto drawn = [](QWidget& line, const QColor& color, int side) {
        const QImage image = test::renderWidget(line, QSize(200, 20));
        const auto inked = [&](int x, int y) { return test::colorsClose(image.pixelColor(x, y), color, 40); };
        Drawn found;
        int base = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < side; ++x) {
                if (inked(x, y)) {
                    ++found.inked;
                    base = y;
                }
            }
        }
        const int middle = side / 2;
        // The test on base comes first to keep the row from going negative when little or nothing
        // was found. For both sides used here, 10 and 11, middle is 5 and the columns read are 3
        // and 6.
        found.filledInside = base >= 2 && inked(middle - 2, base - 2) && inked(middle + 1, base - 2);
        return found;
    };
    WarningLine outlined;
    outlined.setText(QStringLiteral("Nope"));
    const Drawn outline = drawn(outlined, BrandColor::warning().color(&outlined), 11);
    EXPECT_GT(outline.inked, 6);
    EXPECT_FALSE(outline.filledInside);
    EXPECT_GE(outlined.contentsMargins().left(), 16) << "the text starts after the symbol";

    WarningLine filled({"exclamationmark.triangle.fill", 10, 6, BrandColor::accent()});
    filled.setText(QStringLiteral("Nope"));
    EXPECT_TRUE(drawn(filled, BrandColor::accent().color(&filled), 10).filledInside);
    EXPECT_EQ(filled.text(), QStringLiteral("Nope"));
}

TEST(Surfaces, APlateBehindShowsThroughTransparentStyleSheetsAndFollowsItsFill)
{
    QPushButton button(QStringLiteral("Clear"));
    button.setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    QPlainTextEdit editor;
    editor.setFrameShape(QFrame::NoFrame);
    editor.setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; padding: 8px; }"));
    for (QWidget* widget : std::initializer_list<QWidget*>{&button, &editor}) {
        QColor fill = Qt::red;
        // The plate takes a function, not a colour. The variable is changed further down with no
        // other call on the widget, so blue appears only if the function is asked again at paint
        // time.
        layPlateBehind(*widget, 6, [&fill] { return fill; });
        widget->resize(80, 40);
        const QImage red = widget->grab().toImage();
        // Inside the plate, under the text area's own viewport too; its corners are cut off.
        EXPECT_EQ(red.pixelColor(10, 20).rgb(), QColor(Qt::red).rgb()) << widget->metaObject()->className();
        // rgb() leaves alpha out of the comparison. With a radius of 6, (0, 0) falls in the cut
        // corner while (40, 2), midway along the top edge, is still on the plate.
        EXPECT_EQ(red.pixelColor(40, 2).rgb(), QColor(Qt::red).rgb()) << widget->metaObject()->className();
        EXPECT_NE(red.pixelColor(0, 0).rgb(), QColor(Qt::red).rgb()) << widget->metaObject()->className();
        fill = Qt::blue;
        EXPECT_EQ(widget->grab().toImage().pixelColor(10, 20).rgb(), QColor(Qt::blue).rgb())
            << widget->metaObject()->className();
    }
}

TEST(IconButton, ClicksInsideItsCircleOnlyAndNotWhenDisabled)
{
    BrandIconButton button("info.circle", "About");
    EXPECT_EQ(button.toolTip(), "About");
    EXPECT_EQ(button.accessibleName(), "About");
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(14, 14));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(clicks.count(), 1);
    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(14, 14));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(Toggle, ShowsTheOnSymbolOnlyWhileOnAndNeverFlipsItself)
{
    BrandToggle toggle("metronome", std::string("metronome.fill"), "Click");
    EXPECT_EQ(toggle.shownSystemImage(), "metronome");
    QSignalSpy clicks(&toggle, &QAbstractButton::clicked);
    // With no position given, QTest clicks the middle of the widget, so it gets its real size
    // first. The corner check at (1, 1) relies on that size too.
    toggle.resize(toggle.sizeHint());
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    // The very corner lies outside the rounded face.
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(clicks.count(), 1);
    // A click is reported but leaves the state alone. Whoever uses the toggle has to call setOn,
    // which changes the symbol and the spoken state.
    EXPECT_FALSE(toggle.isOn());
    toggle.setOn(true);
    EXPECT_EQ(toggle.shownSystemImage(), "metronome.fill");
    EXPECT_EQ(toggle.sizeHint().height(), 28);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&toggle);
    EXPECT_TRUE(face->state().selected);
    EXPECT_EQ(face->text(QAccessible::Name), "Click");

    BrandToggle plain("metronome", std::nullopt, "Click", true);
    EXPECT_EQ(plain.shownSystemImage(), "metronome");
}

TEST(Choice, TakesClicksInTheGapsOfItsContent)
{
    auto* content = new QWidget;
    content->setFixedSize(60, 30);
    BrandChoice choice(content);
    choice.resize(60, 30);
    QSignalSpy clicks(&choice, &BrandChoice::clicked);
    // The click is sent to the content, a plain QWidget that ignores it; Qt then offers it to the
    // parent, where the choice counts it.
    QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(30, 15));
    EXPECT_EQ(clicks.count(), 1);
    // The very corner lies outside the rounded frame.
    QTest::mouseClick(&choice, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(clicks.count(), 1);

    // A screen reader hears a button, selected while chosen, and can press it.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&choice);
    EXPECT_EQ(spoken->role(), QAccessible::Button);
    EXPECT_FALSE(spoken->state().selected);
    choice.setChosen(true);
    EXPECT_TRUE(spoken->state().selected);
    // The press action carries no position, yet it has to end in the same clicked signal as a
    // mouse click.
    spoken->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 2);
}

} // namespace
} // namespace qv
