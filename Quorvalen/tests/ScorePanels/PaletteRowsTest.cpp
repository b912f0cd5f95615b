/*
 * Checks the palette widgets and the settings they share: rubrics that open and close, the menu
 * row, the jump menu and the whole notation palette. Open and hidden flags are kept in a
 * DefaultsStore, made in a temporary folder for each test that needs one, so a click in one
 * palette is seen by the next palette built on the same store. Edits travel the other way, through
 * callbacks that the tests collect in a list. Several checks depend on the event loop, so waits
 * stand between an action and its final state.
 */
#include "ScorePanels/JumpMenu.h"
#include "ScorePanels/MarkHelpTexts.h"
#include "ScorePanels/MarkKey.h"
#include "ScorePanels/NotationPalette.h"
#include "ScoreWidgets/PaletteMenuRow.h"
#include "ScoreWidgets/PaletteRubric.h"
#include "ScoreWidgets/PaletteRubrics.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/Localization/Localizer.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(PaletteRubricsTest, StoredFlagsDefaultsAndCollapseAll)
{
    test::TemporaryFolder folder;
    DefaultsStore defaults(QString::fromStdString((folder / "defaults.json").string()));
    std::vector<std::string> ids;
    for (const auto& entry : PaletteRubrics::catalog())
        ids.push_back(entry.id);
    // The comparison covers the order of the rubrics as well as their ids.
    EXPECT_EQ(ids, (std::vector<std::string>{"signature", "duration", "play", "repeats", "endings", "jumps",
                                             "rehearsal"}));
    for (const auto& id : ids) {
        EXPECT_EQ(PaletteRubrics::isOpen(defaults, id), id == "duration" || id == "play") << id;
        EXPECT_FALSE(PaletteRubrics::isHidden(defaults, id)) << id;
    }
    EXPECT_EQ(PaletteRubrics::openKey("jumps"), "scores.palette.jumps");
    EXPECT_EQ(PaletteRubrics::hiddenKey("jumps"), "scores.palette.jumps.hidden");
    // Endings is closed by default, so it is opened and hidden first; otherwise collapsing would
    // have nothing to change in it and no hidden flag to preserve.
    PaletteRubrics::setHidden(defaults, "endings", true);
    PaletteRubrics::setOpen(defaults, "endings", true);
    PaletteRubrics::collapseAll(defaults);
    for (const auto& id : ids)
        EXPECT_FALSE(PaletteRubrics::isOpen(defaults, id)) << id;
    EXPECT_TRUE(PaletteRubrics::isHidden(defaults, "endings")) << "collapsing leaves the hidden flag";
}

// On screen a rubric opens and closes along its motion: its content unrolls and rolls up
// while the chevron turns, rather than switching at once, and is hidden once closed.
TEST(PaletteRubricsTest, ARubricOpensAndClosesAlongItsMotion)
{
    PaletteRubric rubric(QStringLiteral("Jumps"), "jumps", nullptr);
    auto* content = new QWidget;
    content->setFixedSize(120, 60);
    rubric.setContent(content);
    rubric.show();
    // The motion is watched on screen, so the window must be exposed before the first click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rubric));
    ASSERT_FALSE(rubric.isOpen());
    EXPECT_FALSE(rubric.body()->isVisible());
    // The rubric starts closed, so the first click opens it and the second closes it again.
    for (const bool opening : {true, false}) {
        rubric.header()->click();
        // The open flag changes at once while the chevron and the body lag behind. These checks
        // must come right after the click, before the event loop advances the motion.
        EXPECT_EQ(rubric.isOpen(), opening);
        EXPECT_TRUE(rubric.body()->isVisible()) << opening;
        EXPECT_EQ(rubric.header()->chevronTurn(), opening ? 0 : 90) << "the chevron starts from where it was";
        // qWaitFor runs the event loop until the condition holds and returns false on a timeout,
        // so a motion that gets stuck fails the test.
        EXPECT_TRUE(QTest::qWaitFor([&] { return rubric.header()->chevronTurn() == (opening ? 90 : 0); }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return rubric.body()->isVisible() == opening; }));
        // Pending layout events are handled before the sizes are read.
        QCoreApplication::processEvents();
        if (opening)
            EXPECT_EQ(rubric.body()->height(), 70) << "the content and its 10 points of room";
        else
            EXPECT_EQ(rubric.sizeHint().height(), 30 + 1) << "the header and the hairline alone";
    }
}

// A menu row's value that does not fit shrinks only as far as it must, down to 0.75.
TEST(PaletteMenuRowTest, ALongValueShrinksOnlyAsFarAsItMust)
{
    const QString title = QStringLiteral("T");
    PaletteMenuRow row(title, {});
    // The room for the value lies between the title and the right-hand parts of the row. Both ends
    // are rebuilt here from the row's own spacings, so a change to those spacings must be repeated
    // in these sums.
    const double left =
        6 + 22 + 8 + QFontMetricsF(BrandType::font(11, BrandWeight::semibold)).horizontalAdvance(title) + 4;
    const double right = PaletteMenuRow::rowWidth - 10 - 9 - 8;
    const double room = right - left;
    // A value a little too wide for its room.
    QString value;
    // The text grows letter by letter until it is at least 2% too wide, so it overshoots by no
    // more than about one letter.
    while (BrandMusicText::size(value, BrandType::caption()).width() < room * 1.02)
        value += QStringLiteral("m");
    row.setValue(value, true);
    const QImage drawn = test::renderWidget(row);
    const QColor accent = BrandColor::accent().color(&row);
    // Starting from the full width makes the check below fail if no accent pixel is found.
    int leftmost = drawn.width();
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            // The value is recognised by its colour; the tolerance of 60 over the three channels
            // admits slightly blended edge pixels.
            if (std::abs(pixel.red() - accent.red()) + std::abs(pixel.green() - accent.green())
                    + std::abs(pixel.blue() - accent.blue())
                < 60)
                leftmost = std::min(leftmost, x);
        }
    // Font sizes go by whole pixels: the value shrinks by a step, not to 0.75 at once.
    EXPECT_LT(leftmost, left + room * 0.12) << "the value nearly fills its room, not three quarters of it";
    EXPECT_GE(leftmost, left - 1);
}

TEST(JumpMenuTest, ShowsTheStoredJumpAndPicksReplaceOrRemove)
{
    JumpMenu empty(std::nullopt, 7, [](const auto&) {});
    EXPECT_FALSE(empty.value());
    EXPECT_FALSE(empty.isActive());
    // A missing interface gives a text of its own, so it cannot be mistaken for a menu that speaks
    // an empty value.
    const auto spokenValue = [](JumpMenu& menu) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&menu);
        return spoken != nullptr ? spoken->text(QAccessible::Value) : QStringLiteral("(not spoken)");
    };
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&empty)->text(QAccessible::Name),
              localized("scores.marks.group.jumps"));
    EXPECT_EQ(spokenValue(empty), QString());
    EXPECT_TRUE(empty.toolTip().endsWith(MarkHelpTexts::measurePlace(7, 7)));

    std::vector<std::optional<ScoreMarks::Jump>> applied;
    JumpMenu set(ScoreMarks::Jump::dalSegnoAlCoda, 7, [&](const auto& jump) { applied.push_back(jump); });
    // The menu shows the short name, while the spoken value is the full help text.
    EXPECT_EQ(set.value(), QStringLiteral("D.S. al Coda"));
    EXPECT_TRUE(set.isActive());
    EXPECT_EQ(spokenValue(set), MarkHelpTexts::jump(ScoreMarks::Jump::dalSegnoAlCoda));
    set.open();
    ASSERT_NE(set.list(), nullptr);
    // Row 3 is the jump already stored, and picking it reports none, which removes it.
    QTest::mouseClick(set.list()->content(), Qt::LeftButton, {}, set.list()->rowRect(3).center());
    // The event loop runs once between the pick and the next opening of the list.
    QTest::qWait(0);
    set.open();
    ASSERT_NE(set.list(), nullptr);
    // Row 0 is a different jump, so it is reported as the replacement. The callback only records,
    // so both picks start from the same stored jump.
    QTest::mouseClick(set.list()->content(), Qt::LeftButton, {}, set.list()->rowRect(0).center());
    EXPECT_EQ(applied,
              (std::vector<std::optional<ScoreMarks::Jump>>{std::nullopt, ScoreMarks::Jump::daCapo}));
}

} // namespace
} // namespace qv

namespace qv {
namespace {

// Keys hand over the changed marks; the clear key shows only where some measure has a
// mark; a rubric header flips its stored open flag.
TEST(NotationPaletteTest, KeysApplyChangedMarksOnly)
{
    test::TemporaryFolder folder;
    DefaultsStore defaults(QString::fromStdString((folder / "defaults.json").string()));
    // The rubrics are opened in the store before any palette is built, which the expanded state
    // checked further down relies on.
    for (const auto& id : {"repeats", "endings", "jumps", "rehearsal"})
        PaletteRubrics::setOpen(defaults, id, true);
    std::vector<ScoreMarks> applied;
    NotationPalette empty(
        {}, {3, 6}, [&](const ScoreMarks& marks) { applied.push_back(marks); }, defaults);
    EXPECT_EQ(empty.clearKey(), nullptr);
    ASSERT_NE(empty.key(localized("scores.marks.help.segno")), nullptr);
    empty.key(localized("scores.marks.help.segno"))->click();
    // An ending applies to the whole selection, while the segno above goes to its first measure
    // only.
    empty.key(MarkHelpTexts::ending(QStringLiteral("1.")))->click();
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_TRUE(applied[0].mark(3).segno);
    for (std::int64_t m = 3; m <= 6; ++m)
        EXPECT_EQ(applied[1].mark(m).ending, std::vector<std::int64_t>{1}) << m;

    ScoreMarks::ByMeasure byMeasure;
    // Measure 4 lies inside the selection 3 to 6: it is enough for the clear key to appear, but
    // not for the jumps rubric to count as carrying a mark.
    byMeasure[4].fine = true;
    NotationPalette marked(
        ScoreMarks(byMeasure), {3, 6}, [&](const ScoreMarks& marks) { applied.push_back(marks); }, defaults);
    ASSERT_NE(marked.clearKey(), nullptr);
    marked.clearKey()->click();
    EXPECT_TRUE(applied.back().isEmpty());
    auto* jumps = static_cast<PaletteRubricHeader*>(marked.rubricHeader(NotationPaletteKeys::Rubric::jumps));
    EXPECT_EQ(jumps->accessibleValue(), localized("a11y.expanded"));
    EXPECT_FALSE(jumps->carries()) << "Fine on a middle measure of the selection";
    // One click both writes the closed state to the store and changes what the header speaks.
    jumps->click();
    EXPECT_FALSE(PaletteRubrics::isOpen(defaults, "jumps"));
    EXPECT_EQ(jumps->accessibleValue(), localized("a11y.collapsed"));
    // Measure 6 is the last of the selection, which is where Fine is read, so the rubric now
    // carries it.
    byMeasure[6].fine = true;
    NotationPalette ending(
        ScoreMarks(byMeasure), {3, 6}, [](const ScoreMarks&) {}, defaults);
    EXPECT_TRUE(static_cast<PaletteRubricHeader*>(ending.rubricHeader(NotationPaletteKeys::Rubric::jumps))
                    ->carries());
    // The chosen key is spoken as selected, the others not.
    auto* fine = static_cast<MarkKey*>(ending.key(localized("scores.marks.help.fine")));
    ASSERT_NE(fine, nullptr);
    EXPECT_TRUE(fine->accessibleSelected());
    EXPECT_FALSE(
        static_cast<MarkKey*>(ending.key(localized("scores.marks.help.segno")))->accessibleSelected());
    // Hidden from the palette menu, the rubric takes no room.
    PaletteRubrics::setHidden(defaults, "jumps", true);
    // The palette was built before the flag changed, so it has to follow the store while it
    // exists. isHidden tells the rubric's own state, whereas isVisible would be false for any part
    // of a palette that is not on screen.
    EXPECT_TRUE(ending.rubricHeader(NotationPaletteKeys::Rubric::jumps)->parentWidget()->isHidden());
}

// The repeat keys hold signs that only the music face's regular weight has: they are drawn
// with glyphs, not the missing-glyph box; segno and coda are drawn signs. Every key is a
// square palette face, or a 97-point chip for words.
TEST(NotationPaletteTest, EveryKeyFaceIsDrawnWithRealGlyphs)
{
    test::TemporaryFolder folder;
    DefaultsStore defaults(QString::fromStdString((folder / "defaults.json").string()));
    NotationPalette palette(
        {}, {1, 4}, [](const ScoreMarks&) {}, defaults);
    QStringList faces;
    // The search goes through all descendants, so it also reaches keys in rubrics that are closed
    // in this fresh store.
    for (const MarkKey* key : palette.findChildren<MarkKey*>()) {
        faces.append(key->text());
        EXPECT_EQ(key->height(), 34) << key->text().toStdString();
        EXPECT_TRUE(key->width() == 34 || key->width() == 97) << key->text().toStdString();
    }
    // These are the left and right repeat signs of Unicode. Finding them as key texts is not
    // enough, since a font without them would still draw a box.
    for (const QString& sign : {QStringLiteral("\U0001D106"), QStringLiteral("\U0001D107")}) {
        EXPECT_TRUE(faces.contains(sign)) << sign.toStdString();
        EXPECT_TRUE(test::drawnWithRealGlyphs(sign, MarkKey::signFont(17))) << sign.toStdString();
    }
    // This is the segno character; it is only looked up as a text, because its key does not draw
    // it from the font.
    EXPECT_TRUE(faces.contains(QStringLiteral("\U0001D10B")));
    EXPECT_TRUE(faces.contains(QStringLiteral("To Coda")));
}

} // namespace
} // namespace qv
