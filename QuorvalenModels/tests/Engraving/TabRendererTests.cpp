/*
 * Checks where TabRenderer puts fret numbers, rests and palm-mute runs on the strings, and how it
 * maps a pointer back to a note. The builder fills in the signature and measure length, and the
 * default tuning supplies the four strings. Placements are the base: palmMuteRuns takes them as
 * its argument, and the hit tests aim at the coordinates they report. Notes that fit on no string
 * get no placement, so an index into the placements is not an index into the notes.
 */
#include "QuorvalenModels/Engraving/EngravingGlyphMeasures.h"
#include "QuorvalenModels/Engraving/TabRenderer.h"

#include "../Score/ScoreTestSupport.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::noteAt;

/// A four-string 4/4 line at 120 per minute (2-second measures).
TabRenderer tab(std::vector<TranscribedNote> notes)
{
    TabRenderer r;
    r.notes = std::move(notes);
    r.signature = TimeSignature::fourFour();
    r.measureDuration = 2;
    return r;
}

TEST(TabRendererTest, GeometryOfAnEmptyLine)
{
    // The width of an empty line is the fixed parts alone: 32, the signature with its 10 of space,
    // then 16 and 40. There is no time to map to, so timeAtX answers 0 for any x rather than
    // failing.
    auto r = tab({});
    const double head = TimeSignatureSign::width(4, RhythmicValue::quarter, 22).width + 10;
    EXPECT_DOUBLE_EQ(r.contentWidth(), 32 + head + 16 + 40);
    EXPECT_EQ(r.timeAtX(500), 0);
    EXPECT_TRUE(r.spokenNotes().empty());
    r.showsLeadingSignature = false;
    r.key = KeySignature(-3);
    EXPECT_EQ(r.leadingSignatureWidth().width, 32);
    EXPECT_DOUBLE_EQ(r.top(), 18);
    // Four strings have three gaps of 22 between them, so the last string lies at 18 + 66 = 84.
    EXPECT_DOUBLE_EQ(r.bottom(), 18 + 3 * 22);
}

TEST(TabRendererTest, PlacementsStaggerChordsAndSkipUnplayableNotes)
{
    // E1 on the lowest string and A1 on the next, at the same onset; then a note no
    // string reaches.
    auto r = tab({noteAt(0, 0.5, 28), noteAt(0, 0.5, 33), noteAt(0.5, 0.5, 10), noteAt(1, 0.5, 33)});
    const auto placed = r.placements();
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_DOUBLE_EQ(placed[1].x - placed[0].x, 17);
    // The index refers to the renderer's notes, not to the placements: the skipped note was number
    // 2, so the third placement carries 3.
    EXPECT_EQ(placed[2].index, 3u);
    EXPECT_DOUBLE_EQ(placed[2].x, r.xPosition(1));
    // Strings are numbered from the top, so the lowest-sounding of the four is string 3.
    EXPECT_DOUBLE_EQ(placed[0].y, r.yOfString(3));

    EXPECT_DOUBLE_EQ(r.timeAtX(0), 0);
    // The far right is clamped to the end of the last note, 1 + 0.5.
    EXPECT_DOUBLE_EQ(r.timeAtX(1e6), 1.5);
}

TEST(TabRendererTest, FretLabelsAndPlateWidths)
{
    const auto ghost = PlayingTechniques::ghost;
    const auto harmonic = PlayingTechniques::harmonic;
    // The plate is 8 per character plus 5, but never narrower than 17: "3" would give 13 and gets
    // 17, "12" gives 21 and "(<12>)" gives 53. A muted note shows x in place of its fret, and the
    // ghost's parentheses go outside the harmonic's brackets.
    struct Case {
        std::int64_t fret;
        bool muted;
        PlayingTechniques techniques;
        const char* label;
        double plate;
    };
    const TabRenderer r;
    for (const Case& c :
         {Case{3, false, {}, "3", 17}, Case{12, false, {}, "12", 21}, Case{5, true, {}, "x", 17},
          Case{12, false, harmonic, "<12>", 37}, Case{7, false, ghost, "(7)", 29},
          Case{12, false, ghost | harmonic, "(<12>)", 53}}) {
        const std::string label = TabRenderer::fretLabel(c.fret, c.muted, c.techniques);
        EXPECT_EQ(label, c.label);
        EXPECT_DOUBLE_EQ(2 * r.labelHalfWidth(label), c.plate) << c.label;
    }
}

TEST(TabRendererTest, RestsAreFiguredAndWholeBarsCentred)
{
    // The first rest fills the measure from 2 to 4, so it is centred between its bar lines. The
    // second lasts 0.75 seconds, one and a half quarters, hence a quarter with one dot, and stays
    // at its own onset.
    const auto whole = TranscribedNote::rest(2, 2);
    const auto dotted = TranscribedNote::rest(4.5, 0.75);
    auto r = tab({noteAt(0, 2, 33), whole, noteAt(4, 0.5, 33), dotted});
    const auto rests = r.placedRests();
    ASSERT_EQ(rests.size(), 2u);
    EXPECT_EQ(rests[0].figure.value(), RhythmicValue::whole);
    EXPECT_DOUBLE_EQ(rests[0].x, (r.barX(2) + r.barX(4)) / 2);
    EXPECT_EQ(rests[1].figure, NotatedDuration(RhythmicValue::quarter, 1));
    EXPECT_DOUBLE_EQ(rests[1].x, r.xPosition(4.5));
    // Rests cannot be figured without the measure length, so none are placed, not even at their
    // onsets.
    r.measureDuration.reset();
    EXPECT_TRUE(r.placedRests().empty());
}

TEST(TabRendererTest, HitTests)
{
    const auto rest = TranscribedNote::rest(1, 0.5);
    auto r = tab({noteAt(0, 0.5, 33), rest});
    r.scale = 0.5;
    const auto note = r.placements()[0];
    // The reach is 22, one string gap, measured before scaling and with the limit included: 22
    // below the note still hits and 22.01 does not.
    EXPECT_EQ(r.noteIDAtPoint(note.x * 0.5, (note.y + 22) * 0.5), r.notes[0].id());
    EXPECT_FALSE(r.noteIDAtPoint(note.x * 0.5, (note.y + 22.01) * 0.5));
    // A rest and a note at equal distance: the rest, searched first, wins.
    const auto nearRest = TranscribedNote::rest(0.25, 0.25);
    const auto close = tab({noteAt(0, 0.25, 35), nearRest});
    const auto head = close.placements()[0];
    const double restX = close.placedRests()[0].x;
    EXPECT_EQ(close.noteIDAtPoint((head.x + restX) / 2, (head.y + close.middle()) / 2), nearRest.id());
    // A range selects rests as well as notes.
    EXPECT_EQ(r.noteIDsBetween(0, 1e6 * 0.5).size(), 2u);
    EXPECT_EQ(r.noteAt(r.placedRests()[0].x * 0.5), rest.id());

    // On a one-string tuning the point lookup finds nothing even at the rest's own position, while
    // the lookup by x still returns the rest.
    auto single = tab({noteAt(0, 0.5, 33), rest});
    single.tuning = *Tuning::named("custom:33");
    const double singleRestX = single.placedRests()[0].x;
    EXPECT_FALSE(single.noteIDAtPoint(singleRestX, single.middle()));
    EXPECT_EQ(single.noteAt(singleRestX), rest.id());
}

TEST(TabRendererTest, PalmMuteRunStartsAtItsFirstPlacedNote)
{
    const auto pm = PlayingTechniques::palmMute;
    // The run's first note cannot be played on the strings: the run still shows, from
    // the next palm-muted note.
    auto r = tab({noteAt(0, 0.5, 10).withTechniques(pm), noteAt(0.5, 0.5, 33).withTechniques(pm),
                  noteAt(1, 0.5, 35).withTechniques(pm), noteAt(1.5, 0.5, 33),
                  noteAt(2, 0.5, 33).withTechniques(pm), TranscribedNote::rest(2.5, 0.5),
                  noteAt(3, 0.5, 33).withTechniques(pm)});
    const auto placed = r.placements();
    // A run ends at a note without palm mute (index 3) or at a rest (index 5), which leaves 1 to
    // 2, 4 alone and 6 alone. A run's first is a placement, while its last is a plain index into
    // the notes.
    const auto runs = r.palmMuteRuns(placed);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].first.index, 1u);
    EXPECT_EQ(runs[0].last, 2u);
    EXPECT_EQ(runs[1].first.index, 4u);
    EXPECT_EQ(runs[1].last, 4u);
    EXPECT_EQ(runs[2].first.index, 6u);
    EXPECT_DOUBLE_EQ(r.palmBand(), 12);
}

TEST(TabRendererTest, SpokenNotesLeaveRestsOut)
{
    auto r =
        tab({noteAt(0, 0.5, 28), TranscribedNote::rest(0.5, 0.5), noteAt(1, 0.5, 30), noteAt(1.5, 0.5, 10)});
    // An unplayable note is still announced, with its pitch in place of a string and fret; only
    // the rest is dropped. Pitch 30 is two above the open E at 28, hence fret 2.
    const auto spoken = r.spokenNotes();
    ASSERT_EQ(spoken.size(), 3u);
    EXPECT_EQ(spoken[0].kind, TabRenderer::SpokenNote::Kind::open);
    EXPECT_EQ(spoken[0].stringName, "E");
    EXPECT_EQ(spoken[1].kind, TabRenderer::SpokenNote::Kind::fret);
    EXPECT_EQ(spoken[1].fret, 2);
    EXPECT_EQ(spoken[2].kind, TabRenderer::SpokenNote::Kind::unplayable);
    EXPECT_EQ(spoken[2].midiNote, 10);
}

} // namespace
} // namespace qv
