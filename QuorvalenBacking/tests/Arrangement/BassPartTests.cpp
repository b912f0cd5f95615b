/*
 * Writes bass lines for one short song with changing meters and checks them note by note.
 * mixedSong supplies the request; a test sets a mode, a custom line, an ending or a drummer on it,
 * then calls bassPart and, where the drums matter, passes the result with the same request to
 * bassFollowingDrums. The literal ticks in the tests come from the song's layout at 480 ticks per
 * quarter, so changing its bars means recalculating them.
 */
#include "QuorvalenBacking/Arrangement/BassPart.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

/// Two bars of 4/4 (C, then Am and F), two of 3/4 (G7, C) and one of 7/8 (Dm): a song whose
/// meter changes twice.
BassPartRequest mixedSong(BassPattern pattern)
{
    // Bars start at 0, 1920, 3840, 5280 and 6720, and the song ends at 8400.
    BassPartRequest request;
    request.arrangement.division = 480;
    const std::vector<std::pair<Meter, std::vector<std::pair<std::string, std::int64_t>>>> bars{
        {Meter::fourFour, {{"C", 4}}},
        {Meter::fourFour, {{"Am", 2}, {"F", 2}}},
        {Meter::threeFour, {{"G7", 3}}},
        {Meter::threeFour, {{"C", 3}}},
        {Meter::sevenEight, {{"Dm", 7}}}};
    std::int64_t tick = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const auto& [meter, chords] = bars[i];
        // Chord lengths count the meter's own pulses: a quarter note of 480 ticks in 4/4 and 3/4,
        // but an eighth of 240 in 7/8, where Dm's seven pulses make 1680 ticks.
        const std::int64_t beat = 480 / meter.pulseDivisor;
        request.bars.push_back({tick, meter, {}, static_cast<std::int64_t>(i)});
        request.labelled.push_back(i == 0 || i == 2);
        request.places.push_back({SectionRole::chorus, static_cast<std::int64_t>(i)});
        for (const auto& [symbol, pulses] : chords) {
            request.timeline.push_back({tick, tick + pulses * beat, ChordTones::make(symbol)});
            tick += pulses * beat;
        }
    }
    request.arrangement.endTick = tick;
    request.style.id = "test";
    request.style.bass = pattern;
    return request;
}

TEST(BassPartTest, EachMeterPlaysItsOwnFigure)
{
    const auto line = bassPart(mixedSong(BassPattern::roots8));
    std::vector<std::int64_t> waltzTicks;
    for (const NoteEvent& note : line) {
        // This window covers the two 3/4 bars, from the end of the 4/4 bars to the start of the
        // 7/8 bar.
        if (note.tick >= 3840 && note.tick < 6720) {
            waltzTicks.push_back(note.tick);
        }
    }
    // Relative to their bar lines the notes fall at 0 and 960, beats one and three, in both bars.
    EXPECT_EQ(waltzTicks, (std::vector<std::int64_t>{3840, 4800, 5280, 6240}));
    // The 7/8 bar walks the compound figure on its eighth-note pulses.
    EXPECT_EQ(std::count_if(line.begin(), line.end(), [](const NoteEvent& n) { return n.tick >= 6720; }), 7);
    // The first note is a C sounding for 216 ticks, nine tenths of an eighth note, which leaves a
    // small gap before the next.
    EXPECT_EQ(line.front(), (NoteEvent{0, 216, 36, 100}));
}

TEST(BassPartTest, CustomLinesReplaceTheGeneratedLineOnlyWhenThereIsOne)
{
    auto request = mixedSong(BassPattern::funk);
    request.options.bassMode = BassMode::custom;
    // No custom line is set yet, so custom mode must give the same notes as style mode.
    const auto styleLine = bassPart(request);
    auto styleRequest = request;
    styleRequest.options.bassMode = BassMode::style;
    EXPECT_EQ(styleLine, bassPart(styleRequest));
    request.options.customBass = CustomBassLine{{{4, 0.5, 1, 41, 99}}};
    // Bar 4, counted from zero, starts at 6720 and has 240-tick pulses, so beat 0.5 lands on 6840
    // and a length of 1 lasts 240. The generated notes are gone from the other bars too.
    EXPECT_EQ(bassPart(request), (std::vector<NoteEvent>{{6840, 240, 41, 99}}));
}

TEST(BassPartTest, TheLastRunLeadsBackToTheFirstChordOnlyWhenTheSongLoops)
{
    // Returns the notes of the 7/8 bar alone. Changing the first chord also alters the opening
    // bar, which would make whole lines differ whether or not the last run leads back.
    const auto lastBar = [](bool ending, const std::string& firstChord) {
        auto request = mixedSong(BassPattern::roots8);
        request.options.bassMode = BassMode::line;
        request.hasEnding = ending;
        // "N.C." reads as no chord.
        request.timeline.front().tones = firstChord == "N.C." ? std::nullopt : ChordTones::make(firstChord);
        std::vector<NoteEvent> notes;
        for (const NoteEvent& note : bassPart(request)) {
            if (note.tick >= 6720) {
                notes.push_back(note);
            }
        }
        return notes;
    };
    EXPECT_NE(lastBar(false, "C"), lastBar(false, "Ab"));
    // With an ending there is no return to the top, so the first chord must have no influence on
    // the last bar.
    EXPECT_EQ(lastBar(true, "C"), lastBar(true, "Ab"));
    // A song opening on no chord loops back to its first sounding one, the second bar's Am.
    EXPECT_EQ(lastBar(false, "N.C."), lastBar(false, "Am"));
    EXPECT_NE(lastBar(false, "N.C."), lastBar(true, "C"));
}

TEST(BassPartTest, TheBassistLocksToTheDrumsOnlyWhenAsked)
{
    auto request = mixedSong(BassPattern::boogie);
    request.options.bassMode = BassMode::line;
    const auto grid = bassFollowingDrums(bassPart(request), request);
    // The bassist is off by default here, and the line must then pass through unchanged.
    EXPECT_EQ(grid, bassPart(request));
    request.options.humanize.bassist = true;
    // The first and third kicks sit on bar lines, while 1930 is ten ticks behind the second bar's
    // start at 1920 and gives the bassist something to follow.
    for (const std::int64_t kick : {0, 1930, 3840}) {
        request.drummer.hits.push_back(DrumHit::struck(kick, 36, DrumVoice::kick, 100));
    }
    request.drummer.tempo = 110;
    const auto played = bassFollowingDrums(bassPart(request), request);
    ASSERT_EQ(played.size(), grid.size());
    EXPECT_NE(played, grid);
    // The same request must give the same performance again, so whatever variation the bassist
    // adds has to be repeatable.
    EXPECT_EQ(played, bassFollowingDrums(bassPart(request), request));
    for (std::size_t k = 0; k + 1 < played.size(); ++k) {
        EXPECT_LE(played[k].tick + played[k].duration, played[k + 1].tick) << k;
    }
}

TEST(BassPartTest, EveryPatternAndModeStaysInsideTheSongAcrossMeterChanges)
{
    for (const BassPattern pattern : allBassPatterns) {
        for (const BassMode mode : allBassModes) {
            for (const bool bassist : {false, true}) {
                // The request is built afresh for each combination, so no mode or bassist setting
                // carries over. It holds no custom line and no drum hits, and the line must still
                // have notes.
                auto request = mixedSong(pattern);
                request.options.bassMode = mode;
                request.options.humanize.bassist = bassist;
                const auto line = bassFollowingDrums(bassPart(request), request);
                EXPECT_FALSE(line.empty());
                for (std::size_t k = 0; k < line.size(); ++k) {
                    SCOPED_TRACE(std::string(rawValue(pattern)) + " " + std::string(rawValue(mode)));
                    EXPECT_GE(line[k].velocity, 1);
                    EXPECT_LE(line[k].velocity, 127);
                    // Checked after the bassist has moved the notes, since a late or lengthened
                    // last note could otherwise run past the end of the song.
                    EXPECT_LE(line[k].tick + line[k].duration, request.arrangement.endTick);
                    if (k + 1 < line.size()) {
                        EXPECT_LE(line[k].tick + line[k].duration, line[k + 1].tick) << k;
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace qv
