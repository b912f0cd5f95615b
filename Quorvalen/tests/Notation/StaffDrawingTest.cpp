#include "Notation/StaffDrawing.h"

#include "NotationFixture.h"
#include "RecordingPaintDevice.h"

#include "QuorvalenDesign/BrandType.h"
#include "Shell/Localization/Localizer.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::fixtureNote;

StaffRenderer staffLine(std::vector<TranscribedNote> notes)
{
    BrandFonts::registerFonts();
    StaffRenderer r;
    r.notes = std::move(notes);
    r.metrics.minimumVerticalPadding = 10;
    r.quarter = 0.5;
    r.measure = 2;
    r.signature = TimeSignature::fourFour();
    r.gridDivision = RhythmGrid::Division::sixteenth;
    r.exactDurations = true;
    r.isFinalLine = true;
    return r;
}

QStringList record(const StaffRenderer& line)
{
    test::RecordingPaintDevice device(StaffDrawing::size(line).toSize() + QSize(1, 1));
    QPainter painter(&device);
    StaffDrawing::draw(painter, line, EngravingInk::print());
    painter.end();
    return device.lines();
}

using test::linesWith;

// A rest keeps a pitch of no meaning: the line's spoken summary calls it a rest.
TEST(StaffDrawingTest, TheSpokenSummaryNamesARestAsARest)
{
    const QString text = StaffDrawing::accessibilityText(
        staffLine({fixtureNote(0, 1, 28), TranscribedNote::rest(1, 1), fixtureNote(2, 1, 33)}));
    EXPECT_EQ(text,
              localizedFormat(
                  "transcription.staff.notes",
                  {QStringLiteral("E1, %1, A1").arg(localized("transcription.staff.rest")).toStdString()}));
}

TEST(StaffDrawingTest, SmallLinesMatchTheirReferences)
{
    // An eighth pair with a sharp, a dotted quarter, a rest and a whole note tied over
    // the bar line, on the last line of a score.
    std::vector<TranscribedNote> notes{fixtureNote(0, 0.25, 40), fixtureNote(0.25, 0.25, 42),
                                       fixtureNote(0.5, 0.75, 43), TranscribedNote::rest(1.25, 0.25),
                                       fixtureNote(1.5, 2.5, 45)};
    EXPECT_EQ(test::compareWithReference(record(staffLine(notes)), "staff-eighths-tie.txt"), QString());

    // Palm mute, slap with vibrato, a slide, a grace note and a dynamic.
    std::vector<TranscribedNote> marks{
        fixtureNote(0, 0.5, 36).withTechniques(PlayingTechniques::palmMute).withDynamic(Dynamic::p),
        fixtureNote(0.5, 0.5, 38).withTechniques(PlayingTechniques::palmMute),
        fixtureNote(1, 0.5, 40).withTechniques(PlayingTechniques::slap | PlayingTechniques::vibrato),
        fixtureNote(1.5, 0.5, 43).withLink(NoteLink::slide).withGrace(GraceNote(41))};
    EXPECT_EQ(test::compareWithReference(record(staffLine(marks)), "staff-techniques.txt"), QString());
}

// A grace note's slide line is a stroke of its own, a little heavier than its slur and stem.
TEST(StaffDrawingTest, AGraceSlideLineIsDrawnOneWide)
{
    const auto graced = [](NoteLink link) {
        return record(staffLine({fixtureNote(0, 1, 43).withGrace(GraceNote(41, std::nullopt, link))}));
    };
    EXPECT_EQ(linesWith(graced(NoteLink::none), " n2 stroke #ff000000 w1.0"), 0);
    for (NoteLink link : {NoteLink::slide, NoteLink::shiftSlide})
        EXPECT_EQ(linesWith(graced(link), " n2 stroke #ff000000 w1.0"), 1) << static_cast<int>(link);
}

TEST(StaffDrawingTest, EmptyLineDrawsTheStaffClefAndSignatureOnly)
{
    const auto lines = record(staffLine({}));
    EXPECT_EQ(linesWith(lines, "n10 stroke"), 1) << lines.join('\n').toStdString(); // five lines, one path
    EXPECT_EQ(linesWith(lines, "text \"\U0001D122\""), 1);
    EXPECT_EQ(linesWith(lines, "rect "), 0); // no final bar without notes
}

TEST(StaffDrawingTest, KeySignaturesDrawTheirSignsInOrder)
{
    auto line = staffLine({fixtureNote(0, 2, 40)});
    line.key = KeySignature(-3);
    const auto flats = record(line);
    EXPECT_EQ(linesWith(flats, "text \"\u266D\""), 3);
    // A key read from anywhere never holds more than seven signs, and seven are drawn.
    line.key = KeySignature(12);
    EXPECT_EQ(linesWith(record(line), "text \"\u266F\""), 7);
}

TEST(StaffDrawingTest, BarLinesAndTheFinalBar)
{
    auto line = staffLine({fixtureNote(0, 2, 40), fixtureNote(2, 2, 40)});
    const auto last = record(line);
    EXPECT_EQ(linesWith(last, "rect "), 1);
    line.isFinalLine = false;
    EXPECT_EQ(linesWith(record(line), "rect "), 0);
    line.repeatStarts = {2};
    line.repeatEnds = {2};
    const auto repeats = record(line);
    EXPECT_EQ(linesWith(repeats, "rect "), 2);
}

TEST(StaffDrawingTest, ANoteHeldOverTheLastBarLineEndsInsideTheFinalBar)
{
    // A half note on beat 4 of the last full measure is cut at the bar line and tied; the
    // measure it runs into is closed by the final bar, as the tablature closes it.
    auto line = staffLine({fixtureNote(0, 1.5, 40), fixtureNote(1.5, 1, 43)});
    line.endsAtLastBar = true;
    EXPECT_EQ(line.splitAtBarLines().notes.size(), 3u);
    EXPECT_EQ(line.drawnBarTimes(), (std::vector<double>{2, 4}));
    const auto lines = record(line);
    const QString finalBar = QStringLiteral("rect %1,").arg(line.barX(4) + 2.5, 0, 'f', 1);
    EXPECT_EQ(linesWith(lines, finalBar), 1) << lines.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(line.staffEndX(), line.barX(4) + 5.5);

    // Laid out on a line of its own, the piece tied in is all the last line holds.
    auto next = staffLine({});
    next.incoming = {fixtureNote(0, 0.5, 43)};
    next.endsAtLastBar = true;
    EXPECT_EQ(next.drawnBarTimes(), (std::vector<double>{2}));
    EXPECT_DOUBLE_EQ(next.staffEndX(), next.barX(2) + 5.5);
    EXPECT_EQ(linesWith(record(next), QStringLiteral("rect %1,").arg(next.barX(2) + 2.5, 0, 'f', 1)), 1);
}

TEST(StaffDrawingTest, DynamicsOfNeighbouringBeatsNeverRunTogether)
{
    // Quarters a few points apart, as a full line of a dense score sets them: "mp", "ff"
    // and "fff" are each wider than a beat.
    std::vector<TranscribedNote> notes;
    for (const Dynamic dynamic : {Dynamic::mp, Dynamic::ff, Dynamic::fff, Dynamic::p}) {
        notes.push_back(fixtureNote(0.5 * static_cast<double>(notes.size()), 0.5, 40).withDynamic(dynamic));
    }
    for (const double pointsPerSecond : {20.0, 130.0}) {
        auto line = staffLine(notes);
        line.metrics.pixelsPerSecond = pointsPerSecond;
        const std::vector<QRectF> boxes = StaffDrawing::dynamicBoxes(line);
        ASSERT_EQ(boxes.size(), notes.size());
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            EXPECT_LT(boxes[i - 1].right(), boxes[i].left()) << "dynamic " << i << " at " << pointsPerSecond;
            EXPECT_DOUBLE_EQ(boxes[i - 1].center().y(), boxes[i].center().y()) << "one row below the staff";
        }
    }
}

} // namespace
} // namespace qv
