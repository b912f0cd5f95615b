#include "ScoreFixtures.h"

#include "Notation/ScoreFacts.h"
#include "Scores/PartitionsFacts.h"
#include "Scores/ScoreCard.h"
#include "Scores/ScoreGridBadge.h"
#include "Scores/ScoreRow.h"
#include "Scores/ScoreVignette.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "TestSupport/QtTestSupport.h"

#include <QDateTime>
#include <QLayout>
#include <QLocale>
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
    EXPECT_TRUE(row.accessibleName().contains(QStringLiteral(", ") + count + QStringLiteral(", ")))
        << "the row's count comes before its date";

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

// A row reads the columns it shows, its date among them and no credits, a card only shows;
// its dates line up whatever their digits.
TEST(ScoreItemsTest, ARowReadsItsColumnsAndSetsItsDateInDigitsOfOneWidth)
{
    const auto dayOf = [](int year, int month, int day) {
        return Timestamp(
            std::chrono::seconds(QDateTime(QDate(year, month, day), QTime(12, 0)).toSecsSinceEpoch()));
    };
    Score credited = test::makeScore("Credited", 4, 120, dayOf(2011, 11, 11));
    credited.credits.artist = "Someone Else";
    const ScoreRow row(credited, false);
    const QString date = QLocale().toString(QDate(2011, 11, 11), QLocale::ShortFormat);
    EXPECT_TRUE(row.accessibleName().endsWith(QStringLiteral(", ") + date))
        << row.accessibleName().toStdString();
    EXPECT_FALSE(row.accessibleName().contains(QStringLiteral("Someone Else")));
    EXPECT_TRUE(row.accessibleName().startsWith(QStringLiteral("Credited, 4/4, ")));

    // The date is the last text, right-aligned: where its ink begins tells its width.
    const auto dateStart = [](const Score& score) {
        ScoreRow shown(score, false);
        const QImage image = test::renderWidget(shown, QSize(900, 34));
        const QRgb ground = image.pixel(image.width() - 2, 1);
        for (int x = 760; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(x, y) != ground)
                    return x;
        return -1;
    };
    const int ones = dateStart(test::makeScore("Ones", 4, 120, dayOf(2011, 11, 11)));
    ASSERT_GT(ones, 760);
    EXPECT_EQ(dateStart(test::makeScore("Eights", 4, 120, dayOf(2088, 11, 28))), ones);
}

// The selection outline runs 3 points outside the thumbnail, its 2-point line from 2 to 4 out;
// a card without it keeps the same size.
TEST(ScoreItemsTest, TheSelectionOutlineRunsThreePointsOutsideTheThumbnail)
{
    const Score score = test::makeScore("Outlined", 4);
    ScoreCard selected(score, true, ScoreVignetteCache::Shown{}, ScoreVignetteCache::Renderer{});
    const ScoreCard plain(score, false, ScoreVignetteCache::Shown{}, ScoreVignetteCache::Renderer{});
    EXPECT_EQ(selected.sizeHint(), plain.sizeHint());
    const QImage image = test::renderWidget(selected, selected.sizeHint());
    const QRect page = selected.vignette()->geometry();
    const QColor accent = BrandColor::accent().color(&selected);
    const int y = page.center().y();
    EXPECT_TRUE(test::colorsClose(image.pixelColor(page.left() - 4, y), accent, 40));
    EXPECT_TRUE(test::colorsClose(image.pixelColor(page.left() - 3, y), accent, 40));
    EXPECT_FALSE(test::colorsClose(image.pixelColor(page.left() - 1, y), accent, 40));
}

// The count keeps its width whatever its digits, and one chord is one chord.
TEST(ScoreItemsTest, TheBadgesDigitsAreOfOneWidthAndOneChordIsSingular)
{
    EXPECT_EQ(ScoreGridBadge::sizeFor(11).width(), ScoreGridBadge::sizeFor(88).width());
    EXPECT_EQ(ScoreGridBadge::spokenText(1), QStringLiteral("1 chord in the grid"));
    EXPECT_EQ(ScoreGridBadge::spokenText(2), QStringLiteral("2 chords in the grid"));
}

// The tempo's note and its number stay on one line whatever the width that breaks the facts.
TEST(ScoreItemsTest, TheTempoIsNeverBrokenFromItsNote)
{
    PartitionsFacts facts;
    facts.setFacts(QStringLiteral("Artist · 4/4 · ") + ScoreFacts::tempoText(120)
                       + QStringLiteral(" · F major · 5 bars"),
                   0);
    for (int width = 60; width <= 260; ++width) {
        facts.resize(width, 40);
        for (const QString& line : facts.lines())
            EXPECT_FALSE(line.trimmed().endsWith(QChar(0x2669))) << width << ": " << line.toStdString();
    }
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
