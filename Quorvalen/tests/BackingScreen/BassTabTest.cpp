/*
 * Follows bass notes from pitch to painted tab: notes become string and fret positions, a render
 * and a playing moment become marks and one bar's tab, and the strip lays out, speaks and paints
 * such tab notes. Strings count from the highest, so in standard tuning 0 is G and 3 is E. The
 * fingering and view tests compare plain values, while the strip test needs a widget.
 */
#include "BackingScreen/BackingBassTab.h"
#include "BackingScreen/BassFingering.h"
#include "BackingScreen/BassView.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Session/BackingRender.h"

#include <QAccessible>
#include <QImage>

#include <gtest/gtest.h>

namespace qv {
namespace {

using Positions = std::vector<std::optional<BassPosition>>;

TEST(BassFingeringTest, NotesGoNearTheHandOrNowhere)
{
    const Tuning standard = Tuning::standard();
    struct Case {
        std::vector<std::int64_t> notes;
        Positions expected;
    };
    // The open strings from index 0 are 43, 38, 33 and 28. In the last case 38 goes to fret 5 of
    // string 2, one fret from the starting point 4. Then 40 costs 2 at fret 7 of that string and 3
    // at fret 2 of string 1. Measured from fret 4 again, string 1 would win, so the case shows
    // that an unplaceable note leaves the hand where it was.
    const std::vector<Case> cases{
        {{28, 33, 40}, {BassPosition{3, 0}, BassPosition{2, 0}, BassPosition{1, 2}}},
        // The first note goes around the fourth fret: G string, fret 2 (cost 2) over D 7 (3).
        {{45}, {BassPosition{0, 2}}},
        // Below the lowest string, or above fret 20 everywhere: none, and the next note is
        // judged against the last placed one.
        {{27, 64, 28}, {std::nullopt, std::nullopt, BassPosition{3, 0}}},
        {{38, 27, 40}, {BassPosition{2, 5}, std::nullopt, BassPosition{2, 7}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bassFingerings(c.notes, standard, 20), c.expected) << c.notes.front();

    Tuning none = standard;
    none.strings.clear();
    // Without strings the result still holds one entry for each note, so it stays aligned with the
    // input.
    EXPECT_EQ(bassFingerings({40, 45}, none, 20), (Positions{std::nullopt, std::nullopt}));
    // A six-string tuning reaches down to B0.
    const auto six = Tuning::named("sixString");
    ASSERT_TRUE(six);
    EXPECT_EQ(bassFingerings({23}, *six, 20), (Positions{BassPosition{5, 0}}));
}

BackingRender renderWithBass(const ChordChart& chart)
{
    BackingRender render;
    render.request.chart = chart;
    render.barStarts = {0, 2, 4};
    render.loopSeconds = 6;
    // A note holds its start, its end, its pitch and the bar it belongs to. Bars last two seconds;
    // the repeated 40 in bar 1 tests that one place is marked once.
    render.bassNotes = {{0, 1, 28, 0}, {1, 2, 33, 0}, {2, 3, 40, 1}, {3, 4, 40, 1}, {4, 5, 43, 2}};
    return render;
}

TEST(BassViewTest, RingsTheNoteNowAndTabsTheBar)
{
    const ChordChart chart;
    const BackingRender render = renderWithBass(chart);
    const Tuning tuning = Tuning::standard();
    const auto make = [&](std::int64_t played, bool countingIn, std::optional<double> at) {
        return BassView::make({&render, chart, true, played, 4, countingIn, at, tuning});
    };

    const auto playing = make(0, false, 1.2);
    ASSERT_TRUE(playing);
    // At 1.2 seconds the note 33, lasting from 1 to 2, sounds on the open A string, and 40 comes
    // next.
    EXPECT_EQ(playing->marks,
              (std::vector<BassMark>{{{2, 0}, BassMark::Kind::now}, {{1, 2}, BassMark::Kind::next}}));
    // Tab offsets are fractions of the bar: the note at 1 second in a bar from 0 to 2 lands at
    // 0.5. The flag marks the sounding note.
    EXPECT_EQ(playing->tab, (std::vector<BassTabNote>{{{3, 0}, 0, false}, {{2, 0}, 0.5, true}}));
    EXPECT_EQ(playing->pulses, 4);

    // The same place twice rings once; after the last note comes the first.
    EXPECT_EQ(make(1, false, std::nullopt)->marks, (std::vector<BassMark>{{{1, 2}, BassMark::Kind::bar}}));
    EXPECT_EQ(make(2, false, 4.5)->marks.back(), (BassMark{{3, 0}, BassMark::Kind::next}));
    // During the count-in nothing sounds yet, so the first note is shown as next.
    EXPECT_EQ(make(0, true, std::nullopt)->marks, (std::vector<BassMark>{{{3, 0}, BassMark::Kind::next}}));

    EXPECT_FALSE(BassView::make({&render, chart, false, 0, 4, false, 1.0, tuning})) << "notes not shown";
    EXPECT_FALSE(make(3, false, std::nullopt)) << "past the last bar";
    ChordChart other;
    other.bars.resize(2);
    // The view compares the chart with the one stored in the render's request, so a stale render
    // yields nothing.
    EXPECT_FALSE(BassView::make({&render, other, true, 0, 4, false, 1.0, tuning}))
        << "a render of another chart";
}

TEST(BackingBassTabTest, StripSizesPlacesAndSpeaksItsNotes)
{
    BackingBassTab strip;
    strip.resize(460, 80);
    strip.setBarArea(400, 50);
    strip.setContent({}, {}, 4);
    EXPECT_EQ(strip.height(), 24);
    strip.setContent({"G", "D", "A", "E"}, {{{1, 12}, 1, false}, {{3, 9}, 0, true}}, 4);
    EXPECT_EQ(strip.height(), 72);
    // Offsets 0 and 1 sit 3% inside the bar area, here at x 62 and 438, so notes at the bar's ends
    // keep clear of its edges.
    EXPECT_DOUBLE_EQ(strip.noteCenter({{3, 9}, 0, true}).x(), 50 + 0.03 * 400);
    EXPECT_DOUBLE_EQ(strip.noteCenter({{1, 12}, 1, false}).x(), 50 + 0.97 * 400);
    EXPECT_DOUBLE_EQ(strip.noteCenter({{1, 12}, 1, false}).y(), 28);
    // A screen reader reads the notes as the strip's value, the strip being one element.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&strip);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::StaticText);
    EXPECT_EQ(spoken->childCount(), 0);
    EXPECT_EQ(spoken->text(QAccessible::Description), QString());
    // The notes are spoken by their offset in the bar, not in the order given: E 9 at offset 0
    // comes before D 12 at offset 1, although D was passed first.
    EXPECT_EQ(spoken->text(QAccessible::Value),
              localizedFormat("backing.a11y.tab.note", {std::string("E"), std::int64_t{9}})
                  + QStringLiteral(" ; ")
                  + localizedFormat("backing.a11y.tab.note", {std::string("D"), std::int64_t{12}}));
    EXPECT_EQ(spoken->text(QAccessible::Name), localized("backing.bassnotes"));

    // The sounding note is filled.
    QImage image(strip.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    strip.render(&image);
    const QPointF now = strip.noteCenter({{3, 9}, 0, true});
    // The sample lies five pixels up and left of the note's centre, so it tests the area around
    // the centre.
    const QColor filled = image.pixelColor(static_cast<int>(now.x()) - 5, static_cast<int>(now.y()) - 5);
    EXPECT_GT(filled.alpha(), 0);
    EXPECT_NE(filled, QColor(Qt::white));
}

} // namespace
} // namespace qv
