#include "ScoreFixtures.h"

#include "Scores/PartitionsFacts.h"
#include "Scores/ScoreCard.h"
#include "Scores/ScoreGridBadge.h"
#include "Scores/ScoreRow.h"
#include "Scores/ScoreVignette.h"

#include "Shell/Localization/Localizer.h"
#include "TestSupport/QtTestSupport.h"

#include <QLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qv {
namespace {

// The texts of a card, under its page, or a whole row.
QImage texts(QWidget& item)
{
    const QImage whole = test::renderWidget(item, item.sizeHint().expandedTo(QSize(900, 40)));
    const auto* page = item.findChild<ScoreVignette*>();
    const int top = page != nullptr ? page->geometry().bottom() + 1 : 0;
    return whole.copy(0, top, whole.width(), whole.height() - top);
}

TEST(ScoreItemsTest, TheTempoNoteValueStandsAsTallAsItsDigits)
{
    const struct {
        const char* what;
        std::function<std::unique_ptr<QWidget>(double bpm)> make;
    } cases[] = {
        {"card",
         [](double bpm) {
             return std::make_unique<ScoreCard>(test::makeScore("Tempo", 1, bpm), false,
                                                ScoreVignetteCache::Shown{}, ScoreVignetteCache::Renderer{});
         }},
        {"row",
         [](double bpm) { return std::make_unique<ScoreRow>(test::makeScore("Tempo", 1, bpm), false); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const auto slow = each.make(120);
        const auto fast = each.make(350);
        const auto tops = test::tempoMarkTops(texts(*slow), texts(*fast));
        ASSERT_TRUE(tops);
        EXPECT_NEAR(tops->note, tops->digits, 1);
    }
}

// A card shows its chord count beside its facts, as the row does in its own column; both read
// the count with their title and facts. A score without chords shows no badge.
TEST(ScoreItemsTest, TheChordCountsBadgeStandsBesideTheFactsAndIsReadWithThem)
{
    Score chords = test::makeScore("Chords", 4);
    chords.grid = HarmonicGrid({ChordEntry(Uuid::random(), 1, 1, "C"), ChordEntry(Uuid::random(), 1, 3, "G"),
                                ChordEntry(Uuid::random(), 2, 1, "Am")});
    const QString count = localizedFormat("partitions.grid.count", {std::int64_t(3)});
    ScoreCard card(chords, false, ScoreVignetteCache::Shown{}, ScoreVignetteCache::Renderer{});
    card.resize(card.sizeHint());
    auto* badge = card.findChild<ScoreGridBadge*>();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisibleTo(&card));
    EXPECT_GT(badge->width(), 11);
    EXPECT_EQ(badge->toolTip(), count);
    EXPECT_EQ(card.toolTip(), count);
    EXPECT_TRUE(card.accessibleName().endsWith(QStringLiteral(", ") + count))
        << card.accessibleName().toStdString();
    ScoreRow row(chords, false);
    EXPECT_TRUE(row.accessibleName().endsWith(QStringLiteral(", ") + count));

    // Facts on two lines have the card's room for both.
    chords.credits.artist = "An artist with a long name";
    ScoreCard credited(chords, false, ScoreVignetteCache::Shown{}, ScoreVignetteCache::Renderer{});
    credited.resize(credited.sizeHint());
    credited.layout()->activate();
    const auto* facts = credited.findChild<PartitionsFacts*>();
    ASSERT_NE(facts, nullptr);
    EXPECT_EQ(facts->lines().size(), 2);
    EXPECT_GE(facts->height(), facts->heightForWidth(facts->width()));

    const Score plain = test::makeScore("Plain", 4);
    ScoreCard without(plain, false, ScoreVignetteCache::Shown{}, ScoreVignetteCache::Renderer{});
    ASSERT_NE(without.findChild<ScoreGridBadge*>(), nullptr);
    EXPECT_FALSE(without.findChild<ScoreGridBadge*>()->isVisibleTo(&without));
    EXPECT_TRUE(without.toolTip().isEmpty());
    EXPECT_EQ(ScoreGridBadge::sizeFor(0), QSize(0, 0));
}

// The count keeps its width whatever its digits, and one chord is one chord.
TEST(ScoreItemsTest, TheBadgesDigitsAreOfOneWidthAndOneChordIsSingular)
{
    EXPECT_EQ(ScoreGridBadge::sizeFor(11).width(), ScoreGridBadge::sizeFor(88).width());
    EXPECT_EQ(ScoreGridBadge::spokenText(1), QStringLiteral("1 chord in the grid"));
    EXPECT_EQ(ScoreGridBadge::spokenText(2), QStringLiteral("2 chords in the grid"));
}

// The facts take one line where they fit, two at most where they do not, and leave the
// badge its room beside them.
TEST(ScoreItemsTest, TheFactsWrapToTwoLinesAtMostBesideTheBadge)
{
    PartitionsFacts facts;
    facts.show();
    const QString longText =
        QStringLiteral("A long artist name · A long album title · 12/8 · ♩ 120 · E♭ major · "
                       "128 bars · and more words than two lines hold at this width");
    facts.setFacts(longText, 3);
    for (const int width : {180, 320, 2000}) {
        SCOPED_TRACE(width);
        facts.resize(width, facts.heightForWidth(width));
        const QStringList lines = facts.lines();
        EXPECT_EQ(lines.size(), width == 2000 ? 1 : 2);
        if (width != 2000) {
            EXPECT_TRUE(lines.back().endsWith(QChar(0x2026)));
        }
        EXPECT_LE(facts.badge()->geometry().right(), width);
        EXPECT_GE(facts.badge()->x(), 8);
    }
    // Of a fixed width, its hint has the height of its lines, which a card's size takes.
    facts.setFixedWidth(180);
    EXPECT_EQ(facts.sizeHint().height(), facts.heightForWidth(180));
    EXPECT_GT(facts.sizeHint().height(), facts.heightForWidth(2000));
    facts.setFacts(QStringLiteral("4/4"), 0);
    EXPECT_EQ(facts.lines(), QStringList{QStringLiteral("4/4")});
    EXPECT_FALSE(facts.badge()->isVisibleTo(&facts));
}

} // namespace
} // namespace qv
