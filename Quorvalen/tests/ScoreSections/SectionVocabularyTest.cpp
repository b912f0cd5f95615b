/*
 * Checks how section labels are shown and heard: the colour and text of a chip, the translated
 * name, and the strip that joins played segments into passages. Most tests run a table of inputs
 * against expected results, and the failure message names the case. The strip is tested first
 * through its static functions, which need no widget, and then as a live widget that is clicked,
 * grabbed, hovered and read through accessibility. That last test is one sequence on one strip and
 * one signal spy, so its steps depend on the ones before.
 */
#include "Notation/SectionChip.h"
#include "Notation/SectionNames.h"
#include "ScoreSections/SongStrip.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SectionChipTest, TheColourFollowsTheStoredBaseWord)
{
    // The expected colour is a pointer because the test compares addresses: tint must return the
    // shared BrandColor object itself, and an equal copy would fail.
    struct Case {
        std::optional<std::string> label;
        const BrandColor* colour;
    };
    // A base word counts when it is spelled exactly and followed by nothing or by a space and a
    // number, which may be signed: "Chorus -1" is coloured as a chorus. Lower case "verse",
    // "Verse2" without its space, "Chorus x" and a bare "2" all fall back to the tertiary colour
    // that an unnamed stretch gets.
    for (const Case& c :
         {Case{std::nullopt, &BrandColor::textTertiary()}, Case{"Intro", &BrandColor::textSecondary()},
          Case{"Outro 2", &BrandColor::textSecondary()}, Case{"Verse 3", &BrandColor::musicMuted()},
          Case{"A", &BrandColor::musicMuted()}, Case{"B 2", &BrandColor::music()},
          Case{"Chorus -1", &BrandColor::music()}, Case{"Solo", &BrandColor::warning()},
          Case{"D", &BrandColor::brass()}, Case{"verse", &BrandColor::textTertiary()},
          Case{"Verse2", &BrandColor::textTertiary()}, Case{"Chorus x", &BrandColor::textTertiary()},
          Case{"2", &BrandColor::textTertiary()}}) {
        EXPECT_EQ(&SectionChip::tint(c.label), c.colour) << c.label.value_or("(none)");
    }
}

// The chip shows its name in capitals, but is heard as written.
TEST(SectionChipTest, TheTextIsTheUpperCasedNameWithItsRepeatCount)
{
    struct Case {
        std::optional<std::string> label;
        std::int64_t passes;
        QString name;
    };
    const QString unnamed = localized("scores.sections.unnamed");
    // The count appears from two passes up; 0 and 1 add nothing. The number in "Verse 2" belongs
    // to the label and is no repeat count, so with one pass it stays "Verse 2".
    for (const Case& c :
         {Case{"Chorus", 2, QStringLiteral("Chorus \u00D72")}, Case{"Verse 2", 1, QStringLiteral("Verse 2")},
          Case{"Bridge", 0, QStringLiteral("Bridge")}, Case{"Solo", 12, QStringLiteral("Solo \u00D712")},
          Case{std::nullopt, 1, unnamed}}) {
        EXPECT_EQ(SectionChip::name(c.label, c.passes), c.name);
        EXPECT_EQ(SectionChip::text(c.label, c.passes), c.name.toUpper());
    }
}

// A stored label is shown by its base word's translation with what follows the base word
// kept as typed; a base word without a translation stays as stored.
TEST(SectionNamesInFrench, TheBaseWordIsTranslatedAndTheNumberKept)
{
    // The French strings expected below exist only under that language, so in a process started in
    // any other one the test is skipped and doesn't fail.
    if (Localizer::shared().languageCode() != "fr")
        GTEST_SKIP() << "runs in a process started in French";
    struct Case {
        std::optional<std::string> label;
        QString shown;
    };
    for (const Case& c :
         {Case{"Verse 2", QStringLiteral("Couplet 2")}, Case{"Chorus", QStringLiteral("Refrain")},
          Case{"Chorus -1", QStringLiteral("Refrain -1")}, Case{"Bridge +1", QStringLiteral("Pont +1")},
          Case{"Chorus x", QStringLiteral("Chorus x")}, Case{"Verse2", QStringLiteral("Verse2")},
          Case{"2", QStringLiteral("2")}, Case{"Pre Chorus 2", QStringLiteral("Pre Chorus 2")},
          Case{std::nullopt, localized("scores.sections.unnamed")}}) {
        EXPECT_EQ(localizedScoreSectionName(c.label), c.shown) << c.label.value_or("(none)");
    }
    // Translation comes before upper-casing and the count goes last: "Chorus 2" becomes "Refrain
    // 2", then "REFRAIN 2", then gains the sign for three passes.
    EXPECT_EQ(SectionChip::text(std::string("Chorus 2"), 3), QStringLiteral("REFRAIN 2 \u00D73"));
}

// Gives the same value to both leading time fields, so a test states one start. With the default
// length of 4, segments at 0, 4 and 8 follow each other without gaps, and the last ends at 12.
PlayedSegment segment(std::optional<std::string> label, std::int64_t pass, double start, double length = 4)
{
    return {start, start, length, std::move(label), pass};
}

TEST(SongStripTest, SegmentsJoinIntoPassagesByLabelAndPass)
{
    using Passage = SongStrip::Passage;
    struct Case {
        const char* name;
        std::vector<PlayedSegment> segments;
        std::vector<Passage> passages;
    };
    // An expected passage reads index, label, passes, start, end. A segment joins the passage
    // before it when the label is identical and its pass doesn't fall back: Verse passes 1 and 2
    // at 0 and 4 give one passage from 0 to 8 with 2 passes. The passes value is the highest pass
    // number met, not a count of segments, hence 4 for a Solo that has passes 3 and 4.
    const std::vector<Case> cases{
        {"nothing", {}, {}},
        {"a repeated verse then a chorus",
         {segment("Verse", 1, 0), segment("Verse", 2, 4), segment("Chorus", 1, 8)},
         {{0, "Verse", 2, 0, 8}, {1, "Chorus", 1, 8, 12}}},
        {"unnamed passes, then a new unnamed pass 1",
         {segment(std::nullopt, 1, 0), segment(std::nullopt, 2, 4), segment(std::nullopt, 1, 8)},
         {{0, std::nullopt, 2, 0, 8}, {1, std::nullopt, 1, 8, 12}}},
        {"unnamed runs of one pass join",
         {segment(std::nullopt, 1, 0), segment(std::nullopt, 1, 4), segment("Coda", 1, 8)},
         {{0, std::nullopt, 1, 0, 8}, {1, "Coda", 1, 8, 12}}},
        {"labels compared exactly",
         {segment("Verse", 1, 0), segment("Verse 2", 1, 4)},
         {{0, "Verse", 1, 0, 4}, {1, "Verse 2", 1, 4, 8}}},
        {"a passage that starts at pass 3",
         {segment("Solo", 3, 0), segment("Solo", 4, 4)},
         {{0, "Solo", 4, 0, 8}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SongStrip::passages(c.segments), c.passages) << c.name;
}

TEST(SongStripTest, TheCurrentPassageTakesTheLaterOneOnABoundary)
{
    const auto passages = SongStrip::passages({segment("Verse", 1, 0), segment("Chorus", 1, 4)});
    struct Case {
        std::optional<double> position;
        std::optional<std::size_t> current;
    };
    // The passages span 0 to 4 and 4 to 8. A position a hair under 4 already counts as the second,
    // so rounding in the playback clock can't hold the first one lit, while 3.9 is still in the
    // first. At 8 the song is over and nothing is current.
    for (const Case& c : {Case{std::nullopt, std::nullopt}, Case{0, 0}, Case{4 - 1e-10, 1}, Case{3.9, 0},
                          Case{8, std::nullopt}}) {
        EXPECT_EQ(SongStrip::currentPassage(passages, c.position), c.current) << c.position.value_or(-1);
    }
}

TEST(SongStripTest, AClickOnAChipHandsItsSpanAndThePlayingChipIsOutlined)
{
    SongStrip strip;
    strip.setPlayed({segment("Verse", 1, 0), segment("Verse", 2, 4), segment("Chorus", 1, 8)});
    // Laid out wider than its size hint, so that both chips have room and can be hit.
    strip.resize(strip.sizeHint().width() + 40, 24);
    QSignalSpy selected(&strip, &SongStrip::selected);
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.chipRect(1).center().toPoint());
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().front().value<PlaybackRegion>(), (PlaybackRegion{8, 12}));

    // Counts pixels near the accent colour around the first chip. A pixel matches when its red,
    // green and blue differences add up to less than 40, which lets in blended edges. The
    // rectangle grows by 2 on each side to take in an outline drawn at the rim.
    const auto accentPixels = [&] {
        const QImage image = strip.grab().toImage();
        const QColor accent = BrandColor::accent().color(&strip);
        int count = 0;
        const QRect chip = strip.chipRect(0).toAlignedRect().adjusted(-2, -2, 2, 2);
        for (int y = chip.top(); y <= chip.bottom(); ++y)
            for (int x = chip.left(); x <= chip.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += std::abs(c.red() - accent.red()) + std::abs(c.green() - accent.green())
                             + std::abs(c.blue() - accent.blue())
                         < 40;
            }
        return count;
    };
    // The bounds are loose on purpose of measurement: a few stray matches are tolerated without a
    // position, and an outline must yield clearly more.
    EXPECT_LT(accentPixels(), 4);
    strip.setPosition(2);
    EXPECT_GT(accentPixels(), 20);

    // Only a chip tells what a click does: the caption says nothing.
    const auto hover = [&](QPoint at) {
        // Sending the help event directly avoids waiting for the hover delay, so the answer can be
        // read at once.
        QHelpEvent help(QEvent::ToolTip, at, strip.mapToGlobal(at));
        QApplication::sendEvent(&strip, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(hover(QPoint(2, 12)), QString());
    EXPECT_EQ(hover(strip.chipRect(0).center().toPoint()), SongStrip::passageHelp());
    QToolTip::hideText();

    // Assistive technology meets the caption, as written, then one button per chip, the
    // playing one selected; pressing one chooses its span as the click did.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&strip);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name), localized("scores.sections.song"));
    ASSERT_EQ(spoken->childCount(), 2);
    QAccessibleInterface* verse = spoken->child(0);
    EXPECT_EQ(verse->role(), QAccessible::Button);
    EXPECT_EQ(verse->text(QAccessible::Name), QStringLiteral("Verse \u00D72")) << "as written";
    EXPECT_TRUE(verse->state().selected);
    EXPECT_FALSE(spoken->child(1)->state().selected);
    spoken->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The spy still holds the signal from the mouse click, so the press brings it to two and the
    // newest is at the back.
    ASSERT_EQ(selected.size(), 2);
    EXPECT_EQ(selected.back().front().value<PlaybackRegion>(), (PlaybackRegion{8, 12}));
}

} // namespace
} // namespace qv
