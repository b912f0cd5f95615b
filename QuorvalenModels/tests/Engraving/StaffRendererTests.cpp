/*
 * Pins the geometry of one staff line, mostly as exact pixel values. A small builder makes a
 * StaffRenderer, a test changes its fields, and the queries answer from the fields as they then
 * stand. In the layout tests figures comes first; its result feeds placedNotes and beamGroups, and
 * beamLayout takes what those two return. Positions come out unscaled, while pointer queries take
 * scaled coordinates, so tests multiply by scale before asking. The closing test checks the text
 * form of TranscriptionDisplay instead.
 */
#include "QuorvalenModels/Engraving/EngravingGlyphMeasures.h"
#include "QuorvalenModels/Engraving/StaffRenderer.h"
#include "QuorvalenModels/Score/Score.h"

#include "../Score/ScoreTestSupport.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::noteAt;

/// A 4/4 line at 120 per minute (2-second measures) on the editor's padding.
StaffRenderer line(std::vector<TranscribedNote> notes)
{
    StaffRenderer r;
    r.notes = std::move(notes);
    r.metrics.minimumVerticalPadding = 10;
    // Half a second per quarter and four quarters give the 2-second measure below. The two values
    // are set separately, so a test that changes one must keep the other consistent if it relies
    // on both.
    r.quarter = 0.5;
    r.measure = 2;
    r.signature = TimeSignature::fourFour();
    r.gridDivision = RhythmGrid::Division::sixteenth;
    // Needed for splitting at bar lines: with this off, splitAtBarLines leaves a crossing note
    // whole.
    r.exactDurations = true;
    return r;
}

TEST(StaffRendererTest, RoomsAboveTheStaff)
{
    // Sounding 45 is written A3, step 26: the top line.
    EXPECT_NEAR(line({noteAt(0, 0.5, 45)}).topMargin(), 45.78, 1e-9);
    // Written C4, step 28, two steps above the top line: one line spacing more.
    EXPECT_NEAR(line({noteAt(0, 0.5, 48)}).topMargin(), 45.78 + 11, 1e-9);
    // Two techniques take two rows of 1.6 line spacings each, 2 * 1.6 * 11 = 35.2 more above the
    // staff. Hiding the band must give all of that room back.
    auto banded = line({noteAt(0).withTechniques(PlayingTechniques::palmMute | PlayingTechniques::slap)});
    EXPECT_NEAR(banded.topMargin(), 45.78 + 2 * 1.6 * 11, 1e-9);
    banded.showsTechniqueBand = false;
    EXPECT_NEAR(banded.topMargin(), 45.78, 1e-9);
    // A single drum hit reserves the whole drum area, 4.3 line spacings or 47.3, on top of the
    // plain margin.
    auto withDrums = line({noteAt(0)});
    withDrums.drums = {GrooveHit{0, GroovePiece::kick, false}};
    EXPECT_NEAR(withDrums.topMargin(), 45.78 + 4.3 * 11, 1e-9);
}

TEST(StaffRendererTest, HorizontalPositions)
{
    // The first onset, 0.5, becomes the line's origin, so xPosition(0.5) is exactly the width of
    // the head. Time 4.5 lies 4 seconds later at 130 pixels a second, plus 24 for each of the bar
    // lines at 2 and 4.
    auto r = line({noteAt(0.5), noteAt(1)});
    const double head = 32 + TimeSignatureSign::width(4, RhythmicValue::quarter, 22).width + 10 + 16;
    EXPECT_NEAR(r.xPosition(0.5), head, 1e-9);
    EXPECT_NEAR(r.xPosition(4.5), head + 4 * 130 + 48, 1e-9);
    EXPECT_DOUBLE_EQ(r.barPadding(4), 48);
    // A time a rounding error short of the bar line counts as on it; otherwise a note on the bar
    // would lose 24 pixels of padding.
    EXPECT_DOUBLE_EQ(r.barPadding(3.9999999999), 48);
    // Far beyond the measure cap x still grows: the padding holds instead of dropping.
    EXPECT_GT(r.xPosition(30000), r.xPosition(19999));

    // The key has its own share of the leading width: with the time signature hidden and no key
    // set the width is 0, and a key of -3 brings it to 32, all of it reported as keyWidth.
    r.showsLeadingSignature = false;
    EXPECT_EQ(r.leadingSignatureWidth().width, 0);
    r.key = KeySignature(-3);
    EXPECT_EQ(r.leadingSignatureWidth().width, 32);
    EXPECT_EQ(r.leadingSignatureWidth().keyWidth, 32);

    // Positions outside the music are clamped, to the origin on the left and to 1.5 on the right,
    // so a pointer past either end still yields a time within the line.
    EXPECT_DOUBLE_EQ(r.timeAtX(0), 0.5);
    EXPECT_DOUBLE_EQ(r.timeAtX(1e6), 1.5);
    EXPECT_NEAR(r.timeAtX(r.xPosition(1.2) * r.scale), 1.2, 1e-9);

    // A note carried in from before the line can start earlier than the line's own notes; here it
    // moves the origin from 0.5 to 0.
    r.incoming = {noteAt(0, 0.25)};
    EXPECT_EQ(r.originTime(), 0);
}

TEST(StaffRendererTest, PointerStepsRoundAwayFromTheBottomLine)
{
    // A padding of 100 exceeds the 45.78 the note needs, so the staff starts at 100 and its bottom
    // line is at 100 + 4 * 11 = 144, or 72 at half scale. A step is half a line spacing, 5.5,
    // hence 2.75 on screen.
    auto r = line({noteAt(0, 0.5, 45)});
    r.metrics.minimumVerticalPadding = 100;
    r.scale = 0.5;
    const double bottom = 72;
    const double half = 2.75;
    EXPECT_EQ(r.step(bottom), 18);
    // Two and a half steps either way count as three: 18 + 3 = 21 above and 18 - 3 = 15 below.
    // Rounding halves upwards would give 16 for the lower one.
    EXPECT_EQ(r.step(bottom - half * 2.5), 21);
    EXPECT_EQ(r.step(bottom + half * 2.5), 15);
    // The cursor extends 6 beyond the outer staff lines at both ends, in unscaled units although
    // scale is 0.5 here.
    const auto cursor = r.cursorSpan(0);
    EXPECT_DOUBLE_EQ(cursor.top, r.topMargin() - 6);
    EXPECT_DOUBLE_EQ(cursor.bottom, r.topMargin() + 44 + 6);
}

TEST(StaffRendererTest, SplitsNotesAtBarLines)
{
    // With 1-second measures the first note, from 1.5 to 2.5, is cut at 2 into two halves. The
    // second note ends just short of 3 and stays whole, and so does the rest although it crosses
    // 4: rests are not split, which makes four entries.
    auto r = line({});
    r.measure = 1;
    const auto crossing = noteAt(1.5, 1.0);
    r.notes = {crossing, noteAt(2, 0.9999995), TranscribedNote::rest(3.5, 1)};
    const auto split = r.splitAtBarLines();
    ASSERT_EQ(split.notes.size(), 4u);
    EXPECT_EQ(split.notes[0].id(), crossing.id());
    EXPECT_DOUBLE_EQ(split.notes[0].duration(), 0.5);
    const TranscribedNote& piece = split.notes[1];
    EXPECT_DOUBLE_EQ(piece.onset(), 2);
    EXPECT_DOUBLE_EQ(piece.duration(), 0.5);
    EXPECT_NE(piece.id(), crossing.id());
    // A piece shares the first 14 bytes of its note's id, and a second call below gives the same
    // id again, so ids of pieces can be compared between layouts. parentOf leads back to the note
    // and nextPiece leads forward.
    for (std::size_t b = 0; b < 14; ++b) {
        EXPECT_EQ(piece.id().bytes()[b], crossing.id().bytes()[b]);
    }
    EXPECT_EQ(split.parentOf.at(piece.id()), crossing.id());
    EXPECT_EQ(split.nextPiece.at(crossing.id()), piece.id());
    EXPECT_EQ(r.splitAtBarLines().notes[1].id(), piece.id());

    r.exactDurations = false;
    EXPECT_EQ(r.splitAtBarLines().notes.size(), 3u);

    // A note listed in outgoing is reported in cutAtLineEnd but keeps its full duration; the mark
    // comes from the list, as this note ends at 1, well before the line end at 8.
    auto cut = line({noteAt(0, 1)});
    cut.outgoing = {cut.notes[0].id()};
    cut.lineEnd = 8;
    const auto kept = cut.splitAtBarLines();
    EXPECT_EQ(kept.cutAtLineEnd, std::set<Uuid>{cut.notes[0].id()});
    EXPECT_DOUBLE_EQ(kept.notes[0].duration(), 1);
}

TEST(StaffRendererTest, PlacesNotesAndLaysOutBeams)
{
    // Two eighths written C3 and E3 (steps 21 and 23): the first decides, stems up.
    auto r = line({noteAt(0, 0.25, 36), noteAt(0.25, 0.25, 40)});
    const auto figures = r.figures();
    const auto placed = r.placedNotes(figures);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].step, 21);
    EXPECT_EQ(placed[1].step, 23);
    ASSERT_TRUE(placed[0].figure);
    EXPECT_EQ(placed[0].figure->value(), RhythmicValue::eighth);
    const auto beams = r.beamLayout(placed, r.beamGroups(figures, 0.5));
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_TRUE(beams[0].up);
    // Upward stems stand to the right of the head's centre, so the beam starts 4.4 beyond the
    // first note's x.
    EXPECT_NEAR(beams[0].xStart, placed[0].x + 4.4, 1e-9);

    // Written D3 twice (step 22): the deciding note sits on the middle line, stems down.
    auto middle = line({noteAt(0, 0.25, 38), noteAt(0.25, 0.25, 38)});
    const auto onTheLine = middle.placedNotes(middle.figures());
    ASSERT_EQ(onTheLine[0].step, StaffRenderer::middleLineStep);
    const auto middleBeams = middle.beamLayout(onTheLine, middle.beamGroups(middle.figures(), 0.5));
    ASSERT_EQ(middleBeams.size(), 1u);
    EXPECT_FALSE(middleBeams[0].up);

    // Notes sharing an onset are fanned out sideways, 13 apart, rather than stacked at one x.
    auto chord = line({noteAt(0, 0.5, 40), noteAt(0, 0.5, 43)});
    const auto together = chord.placedNotes(chord.figures());
    EXPECT_NEAR(together[1].x - together[0].x, 13, 1e-9);
    // A figure needs both the quarter's length and the grid division. Without either one the notes
    // are still placed, but carry no figure.
    chord.quarter.reset();
    EXPECT_FALSE(chord.placedNotes(chord.figures())[0].figure);
    chord.quarter = 0.5;
    chord.gridDivision.reset();
    EXPECT_FALSE(chord.placedNotes(chord.figures())[0].figure);

    // An octave apart, far apart: the rise is limited to one line spacing.
    auto octave = line({noteAt(0, 0.25, 36), noteAt(0.25, 0.25, 48)});
    // The heads stand 7 steps apart, which is 38.5 pixels, so an unlimited beam would rise far
    // more than the 11 allowed. The group is built by hand, which keeps the check independent of
    // beamGroups.
    octave.metrics.pixelsPerSecond = 1000;
    const auto wide = octave.placedNotes(octave.figures());
    const std::vector<RhythmicNotation::BeamGroup> pair{{{wide[0].note.id(), wide[1].note.id()}, {1, 1}}};
    const auto beam = octave.beamLayout(wide, pair);
    EXPECT_NEAR(std::abs(beam[0].yEnd - beam[0].yStart), 11, 1e-9);
}

TEST(StaffRendererTest, HitTestsAnswerWithTheScoresNoteIDs)
{
    // The first note runs from 0.5 to 1.5 and is split at 1, so three heads are placed for two
    // notes: index 1 is the second piece and index 2 the later note.
    auto r = line({});
    r.measure = 1;
    const auto crossing = noteAt(0.5, 1.0, 45);
    const auto later = noteAt(1.5, 0.5, 45);
    r.notes = {crossing, later};
    r.scale = 0.5;
    const auto placed = r.placedNotes(r.figures());
    ASSERT_EQ(placed.size(), 3u);
    // The piece of the first note after the bar line is reported as the note itself.
    EXPECT_EQ(r.noteAt(placed[1].x * 0.5), crossing.id());
    // Half-way between two heads the earlier one wins.
    EXPECT_EQ(r.noteAt((placed[1].x + placed[2].x) / 2 * 0.5), crossing.id());
    EXPECT_EQ(r.noteIDAtPoint(placed[2].x * 0.5, placed[2].y * 0.5), later.id());
    // The point lookup also weighs height: 22.11 below the head, just over two line spacings, is
    // out of reach. noteAt above goes by x alone.
    EXPECT_FALSE(r.noteIDAtPoint(placed[2].x * 0.5, (placed[2].y + 2.01 * 11) * 0.5));
    // Both ends of the range are inclusive, so a range of zero width on a head still selects its
    // note.
    EXPECT_EQ(r.noteIDsBetween(placed[2].x * 0.5, placed[2].x * 0.5), std::set<Uuid>{later.id()});
}

TEST(StaffRendererTest, WholeMeasureRestsAreCentredInTheirMeasure)
{
    // Only the rest from 2 to 4 fills a measure. The last one ends on a bar line too, but starts
    // 0.01 late and is left out, as is the note that fills the first measure.
    auto r = line({noteAt(0, 2), TranscribedNote::rest(2, 2), TranscribedNote::rest(4.01, 1.99)});
    const auto rests = r.wholeMeasureRests();
    ASSERT_EQ(rests.size(), 1u);
    EXPECT_NEAR(rests.at(r.notes[1].id()), (r.barX(2) + r.barX(4)) / 2, 1e-9);
}

TEST(StaffRendererTest, SetUpForASystem)
{
    auto r = line({});
    const ScoreSystem::Varying sixEight{{3, 4}, TimeSignature(6, RhythmicValue::eighth), {}};
    const auto varied = r.applyingVarying(sixEight);
    // Six eighths of 0.25 seconds each make 1.5; the measure is derived from the new signature and
    // the line's quarter.
    EXPECT_DOUBLE_EQ(*varied.measure, 1.5);
    EXPECT_EQ(*varied.signature, TimeSignature(6, RhythmicValue::eighth));

    Score score = test::scoreWithNotes({noteAt(0, 8)});
    // Measure 2 starts at 2 seconds and its third beat comes 1 second later, at 3. Placements
    // count from the system's start, so 3 - 2 = 1.
    score.grid = HarmonicGrid({ChordEntry(Uuid::random(), 2, 3, "Am7")});
    ScoreSystem system;
    system.start = 2;
    system.duration = 4;
    const auto chords = r.applyingGrid(system, score).chordPlacements;
    ASSERT_TRUE(chords);
    ASSERT_EQ(chords->size(), 1u);
    EXPECT_DOUBLE_EQ((*chords)[0].time, 1);
    EXPECT_EQ((*chords)[0].symbol, "Am7");
}

TEST(TranscriptionDisplayTest, RawValuesRoundTrip)
{
    for (TranscriptionDisplay display : allTranscriptionDisplays) {
        EXPECT_EQ(transcriptionDisplayFromRaw(rawValue(display)), display);
    }
    // Text that matches no raw value gives an empty result rather than a default, and a capital
    // letter is enough to miss.
    EXPECT_FALSE(transcriptionDisplayFromRaw("Staff"));
    EXPECT_EQ(labelKey(TranscriptionDisplay::both), "transcription.view.both");
}

} // namespace
} // namespace qv
