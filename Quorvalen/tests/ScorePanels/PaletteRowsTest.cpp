#include "ScorePanels/JumpMenu.h"
#include "ScorePanels/MarkHelpTexts.h"
#include "ScorePanels/MarkKey.h"
#include "ScorePanels/NotationPalette.h"
#include "ScoreWidgets/PaletteRubric.h"
#include "ScoreWidgets/PaletteRubrics.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/Localization/Localizer.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QAccessible>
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
    EXPECT_EQ(ids, (std::vector<std::string>{"signature", "duration", "play", "repeats", "endings", "jumps",
                                             "rehearsal"}));
    for (const auto& id : ids) {
        EXPECT_EQ(PaletteRubrics::isOpen(defaults, id), id == "duration" || id == "play") << id;
        EXPECT_FALSE(PaletteRubrics::isHidden(defaults, id)) << id;
    }
    EXPECT_EQ(PaletteRubrics::openKey("jumps"), "scores.palette.jumps");
    EXPECT_EQ(PaletteRubrics::hiddenKey("jumps"), "scores.palette.jumps.hidden");
    PaletteRubrics::setHidden(defaults, "endings", true);
    PaletteRubrics::setOpen(defaults, "endings", true);
    PaletteRubrics::collapseAll(defaults);
    for (const auto& id : ids)
        EXPECT_FALSE(PaletteRubrics::isOpen(defaults, id)) << id;
    EXPECT_TRUE(PaletteRubrics::isHidden(defaults, "endings")) << "collapsing leaves the hidden flag";
}

TEST(JumpMenuTest, ShowsTheStoredJumpAndPicksReplaceOrRemove)
{
    JumpMenu empty(std::nullopt, 7, [](const auto&) {});
    EXPECT_FALSE(empty.value());
    EXPECT_FALSE(empty.isActive());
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
    EXPECT_EQ(set.value(), QStringLiteral("D.S. al Coda"));
    EXPECT_TRUE(set.isActive());
    EXPECT_EQ(spokenValue(set), MarkHelpTexts::jump(ScoreMarks::Jump::dalSegnoAlCoda));
    set.open();
    ASSERT_NE(set.list(), nullptr);
    QTest::mouseClick(set.list()->content(), Qt::LeftButton, {}, set.list()->rowRect(3).center());
    QTest::qWait(0);
    set.open();
    ASSERT_NE(set.list(), nullptr);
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
    for (const auto& id : {"repeats", "endings", "jumps", "rehearsal"})
        PaletteRubrics::setOpen(defaults, id, true);
    std::vector<ScoreMarks> applied;
    NotationPalette empty(
        {}, {3, 6}, [&](const ScoreMarks& marks) { applied.push_back(marks); }, defaults);
    EXPECT_EQ(empty.clearKey(), nullptr);
    ASSERT_NE(empty.key(localized("scores.marks.help.segno")), nullptr);
    empty.key(localized("scores.marks.help.segno"))->click();
    empty.key(MarkHelpTexts::ending(QStringLiteral("1.")))->click();
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_TRUE(applied[0].mark(3).segno);
    for (std::int64_t m = 3; m <= 6; ++m)
        EXPECT_EQ(applied[1].mark(m).ending, std::vector<std::int64_t>{1}) << m;

    ScoreMarks::ByMeasure byMeasure;
    byMeasure[4].fine = true;
    NotationPalette marked(
        ScoreMarks(byMeasure), {3, 6}, [&](const ScoreMarks& marks) { applied.push_back(marks); }, defaults);
    ASSERT_NE(marked.clearKey(), nullptr);
    marked.clearKey()->click();
    EXPECT_TRUE(applied.back().isEmpty());
    auto* jumps = static_cast<PaletteRubricHeader*>(marked.rubricHeader(NotationPaletteKeys::Rubric::jumps));
    EXPECT_EQ(jumps->accessibleValue(), localized("a11y.expanded"));
    EXPECT_FALSE(jumps->carries()) << "Fine on a middle measure of the selection";
    jumps->click();
    EXPECT_FALSE(PaletteRubrics::isOpen(defaults, "jumps"));
    EXPECT_EQ(jumps->accessibleValue(), localized("a11y.collapsed"));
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
    for (const MarkKey* key : palette.findChildren<MarkKey*>()) {
        faces.append(key->text());
        EXPECT_EQ(key->height(), 34) << key->text().toStdString();
        EXPECT_TRUE(key->width() == 34 || key->width() == 97) << key->text().toStdString();
    }
    for (const QString& sign : {QStringLiteral("\U0001D106"), QStringLiteral("\U0001D107")}) {
        EXPECT_TRUE(faces.contains(sign)) << sign.toStdString();
        EXPECT_TRUE(test::drawnWithRealGlyphs(sign, MarkKey::signFont(17))) << sign.toStdString();
    }
    EXPECT_TRUE(faces.contains(QStringLiteral("\U0001D10B")));
    EXPECT_TRUE(faces.contains(QStringLiteral("To Coda")));
}

} // namespace
} // namespace qv
