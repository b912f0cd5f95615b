/*
 * Composes guitar parts from small made-up songs and checks the strums: their ticks, lengths,
 * strings, frets and kinds. guitarSong builds a whole request, oneCellSchool reduces the playing
 * to one rhythm cell, and composeOne joins the two for a single bar, so that a short string of
 * step letters can be tested alone. The last test runs every school over two charts, applies
 * musical rules to each strum and compares a hash per bar with a stored reference. Any intended
 * change to the composer's output therefore means remaking that reference.
 */
#include "QuorvalenBacking/Guitar/GuitarPartComposer.h"

#include "ReferenceLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace qv {
namespace {

// Ticks per beat, used for every expected position and length: beat 2.5 is tick 1200, and a
// four-four bar is 1920 ticks.
constexpr std::int64_t guitarBeat = 480;
using Kind = GuitarInstrument::Kind;
using Direction = GuitarHit::Direction;

/// Chords of one bar: one symbol on beat 0, or "C F" for two halves.
std::vector<ChartChord> barChords(const std::string& text)
{
    // The text is split at its first space and the second chord is put on beat 2, which is the
    // middle of the bar in four-four only.
    const auto space = text.find(' ');
    if (space == std::string::npos) {
        return {{0, text}};
    }
    return {{0, text.substr(0, space)}, {2, text.substr(space + 1)}};
}

/// A song of the given bars in `meter`, every bar a chorus bar; the keys hold the chord's root
/// triad around middle C.
GuitarPartRequest guitarSong(const GuitarSchool& school, const std::vector<std::string>& bars,
                             Meter meter = Meter::fourFour)
{
    GuitarPartRequest request;
    request.school = school;
    // A bar's length follows its pulses, not its written numerator, so a six-eight bar of two
    // pulses takes 960 ticks.
    const std::int64_t barTicks = guitarBeat * meter.pulses;
    std::vector<std::pair<std::int64_t, std::string>> timeline;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        ArrangedBar bar;
        bar.start = static_cast<std::int64_t>(i) * barTicks;
        bar.meter = meter;
        bar.chords = barChords(bars[i]);
        for (const ChartChord& chord : bar.chords) {
            timeline.emplace_back(bar.start + chord.beat * guitarBeat, chord.symbol);
        }
        request.bars.push_back(bar);
        // The three lists grow together with the bars, so one index means the same bar in each of
        // them. Every fourth bar is marked as the end of a phrase.
        request.playedBars.emplace_back();
        request.phraseEnds.push_back(i % 4 == 3);
        request.places.push_back(SectionPlace{SectionRole::chorus, static_cast<std::int64_t>(i)});
    }
    request.division = guitarBeat;
    request.endTick = static_cast<std::int64_t>(bars.size()) * barTicks;
    // The timeline and the end are captured by value, because the function outlives the locals of
    // this one. Entries are in rising order, so the last one that starts at or before the tick
    // wins. At the end tick and beyond there is no chord.
    request.chordAt = [timeline, end = request.endTick](std::int64_t tick) -> std::optional<ChordTones> {
        std::optional<ChordTones> found;
        for (const auto& [start, symbol] : timeline) {
            if (start <= tick && tick < end) {
                found = ChordTones::make(symbol);
            }
        }
        return found;
    };
    // This copies chordAt instead of referring to the request, which can be copied or moved by the
    // tests. A chord without a third or fifth gets the major third and the perfect fifth. C7 gives
    // 60, 64 and 67.
    request.keysNotesAt = [chordAt = request.chordAt](std::int64_t tick) {
        const auto chord = chordAt(tick);
        if (!chord) {
            return std::vector<int>{};
        }
        const int root = 60 + chord->root;
        return std::vector<int>{root, root + chord->third.value_or(4), root + chord->fifth.value_or(7)};
    };
    request.cachedGrip = [](const ChordTones& chord, GuitarVoicer::Style style) {
        // A style may have no grip for a chord, and then the full voicing stands in. The result is
        // still empty if that fails too.
        auto grip = GuitarVoicer::voice(chord, style, std::nullopt, 0, 0, true);
        return grip ? grip : GuitarVoicer::voice(chord, GuitarVoicer::Style::full, std::nullopt, 0, 0, true);
    };
    return request;
}

/// A school that plays `cell` in every section, without keys in the way.
GuitarSchool oneCellSchool(const std::string& cell, int stepsPerPulse,
                           GuitarVoicer::Style style = GuitarVoicer::Style::full)
{
    // Of the section lists only the chorus is filled, which is enough because guitarSong makes
    // every bar a chorus bar. The boogie holds semitones above the root, one entry for each eighth
    // of the bar.
    GuitarSchool school;
    school.id = "test";
    school.stepsPerPulse = stepsPerPulse;
    school.shape = {GuitarSchool::Shape::Family::voicer, style};
    school.chorus = {cell};
    school.chordVelocity = 0.7;
    school.scratchVelocity = 0.5;
    school.noteVelocity = 0.6;
    school.boogie = {7, 7, 9, 9, 10, 10, 9, 9};
    return school;
}

std::vector<GuitarStrum> composeOne(const std::string& cell, int stepsPerPulse, const std::string& chord,
                                    GuitarPlay play = GuitarPlay::open,
                                    GuitarVoicer::Style style = GuitarVoicer::Style::full)
{
    GuitarPartRequest request = guitarSong(oneCellSchool(cell, stepsPerPulse, style), {chord});
    // Without a keys callback the grip cannot depend on what the keys play, so the expected notes
    // follow from the chord, the cell and the style.
    request.keysNotesAt = {};
    request.play = play;
    return composeGuitarPart(request);
}

std::set<int> pitchClassesOf(const GuitarStrum& strum)
{
    // Octave doublings fall together in the set, so a test can ask which tones sound without
    // knowing the grip.
    std::set<int> classes;
    for (const GuitarNote& note : strum.notes) {
        classes.insert(GuitarVoicer::midiOf(note) % 12);
    }
    return classes;
}

TEST(GuitarPartComposerTest, OnlyFourFourBarsThatPlayGetStrums)
{
    const GuitarSchool rock = *GuitarSchools::school(std::string("rock"));
    EXPECT_TRUE(composeGuitarPart(guitarSong(rock, {"C", "F", "G"}, Meter{3, 4, 3, 1})).empty());
    EXPECT_TRUE(composeGuitarPart(guitarSong(rock, {"C", "F"}, Meter{6, 8, 2, 1})).empty());
    GuitarPartRequest request = guitarSong(rock, {"C", "F", "G", "C", "G"});
    // One bar is stopped, one has its drums off and one is a fill. The first two must stay silent,
    // while the guitar plays on through the fill.
    request.playedBars[1].hit = BarHit::stop;
    request.playedBars[2].drums.feel = DrumFeel::off;
    request.playedBars[3].hit = BarHit::fill;
    const auto strums = composeGuitarPart(request);
    const auto inBar = [&](std::int64_t bar) {
        return std::count_if(strums.begin(), strums.end(),
                             [&](const GuitarStrum& s) { return s.tick / (4 * guitarBeat) == bar; });
    };
    EXPECT_GT(inBar(0), 0);
    EXPECT_EQ(inBar(1), 0);
    EXPECT_EQ(inBar(2), 0);
    EXPECT_GT(inBar(3), 0);
    // Silent bars draw nothing: the bars after them keep their rhythm.
    GuitarPartRequest plain = guitarSong(rock, {"C", "F", "G", "C", "G"});
    plain.playedBars[3].hit = BarHit::fill;
    // Tick 12 × 480 = 5760 is where the fourth bar starts, just after the two silent ones. Both
    // songs have the fill in that bar, so they differ in the silent bars alone.
    const auto lateTicks = [](const std::vector<GuitarStrum>& part) {
        std::vector<std::int64_t> ticks;
        for (const GuitarStrum& s : part) {
            if (s.tick >= 12 * guitarBeat) {
                ticks.push_back(s.tick);
            }
        }
        return ticks;
    };
    EXPECT_EQ(lateTicks(strums), lateTicks(composeGuitarPart(plain)));
    // Bars the lists do not describe play as plain chorus bars.
    plain.playedBars.clear();
    plain.places.clear();
    plain.phraseEnds.clear();
    EXPECT_FALSE(composeGuitarPart(plain).empty());
}

TEST(GuitarPartComposerTest, CellChoiceByPlaceInTheForm)
{
    // Each list has a cell with a sound of its own, so the strum in a bar tells which list it came
    // from. The two verse cells are equal, which makes the choice between them irrelevant.
    GuitarSchool school = oneCellSchool("X-------", 2);
    school.chorus = {"X-------"};
    school.verse = {"x.......", "x......."};
    school.ending = {"c......."};
    school.turn = {"P-------"};
    GuitarPartRequest request = guitarSong(school, {"C", "C", "C", "C"});
    request.places[0]->role = SectionRole::verse;
    request.places[1]->role = SectionRole::bridge; // no bridge cells: the chorus cells
    request.places[2]->leadsOn = true;
    request.places[3]->leadsOn = true; // the last bar still ends
    const auto strums = composeGuitarPart(request);
    // One strum per bar is asserted first, since the checks below use the bar number as the index.
    ASSERT_EQ(strums.size(), 4U);
    EXPECT_EQ(strums[0].duration, static_cast<std::int64_t>(0.5 * 0.9 * guitarBeat)); // verse short stroke
    EXPECT_EQ(strums[1].duration, static_cast<std::int64_t>(4 * 0.95 * guitarBeat));  // chorus chord
    EXPECT_LE(strums[2].notes.size(), 3U);                                            // turn power chord
    EXPECT_TRUE(strums[3].dry);                                                       // ending chank
    school.chorus.clear();
    request = guitarSong(school, {"C", "C", "C"});
    request.places[1]->role = SectionRole::verse;
    const auto versesOnly = composeGuitarPart(request);
    // The first bar is a chorus and has no cell now. The verse in the second bar and the ending in
    // the last remain, so the first strum is at tick 1920.
    ASSERT_EQ(versesOnly.size(), 2U) << "a chorus without cells is silent";
    EXPECT_EQ(versesOnly[0].tick, 4 * guitarBeat);
}

// One row of the step table: a cell, how finely it divides the pulse, and the check for the strums
// it gives. A cell shorter than the bar is played once and not repeated, so "X..x" at two steps
// per pulse yields two strums and leaves the second half of the bar empty.
struct StepCase {
    const char* name;
    const char* cell;
    int stepsPerPulse;
    const char* chord;
    GuitarPlay play;
    std::function<void(const std::vector<GuitarStrum>&)> check;
};

TEST(GuitarPartComposerTest, StepKinds)
{
    const auto sustained = [](std::int64_t pulsesTimes100) {
        // Works in hundredths of a pulse with whole numbers, so fractions are cut off as in a cast
        // to ticks: 45 gives 216, and 14 gives 67 from 67.2.
        return std::max<std::int64_t>(1, pulsesTimes100 * guitarBeat / 100);
    };
    const std::vector<StepCase> cases{
        {"down chord sounds the whole grip, up chord its three highest strings", "X..x", 2, "C",
         GuitarPlay::open,
         [](const auto& s) {
             ASSERT_EQ(s.size(), 2U);
             EXPECT_GE(s[0].notes.size(), 4U);
             EXPECT_EQ(s[0].direction, Direction::down);
             EXPECT_EQ(s[0].kind, Kind::tenue);
             EXPECT_EQ(s[1].notes.size(), 3U);
         }},
        {"off-beat chord strokes are up strokes", ".x", 2, "C", GuitarPlay::open,
         [](const auto& s) {
             // At two steps per pulse, step 1 is the off-beat of the first pulse.
             ASSERT_EQ(s.size(), 1U);
             EXPECT_EQ(s[0].direction, Direction::up);
             EXPECT_EQ(s[0].notes.size(), 3U);
         }},
        {"scratch: three highest strings, dead and dry", "X.m.", 2, "E", GuitarPlay::open,
         [&](const auto& s) {
             ASSERT_EQ(s.size(), 2U);
             ASSERT_GE(s[1].notes.size(), 1U);
             EXPECT_LE(s[1].notes.size(), 3U);
             EXPECT_EQ(s[1].kind, Kind::morte);
             EXPECT_TRUE(s[1].dry);
             EXPECT_EQ(s[1].duration, sustained(10));
         }},
        {"palm-muted chord of two pulses lasts 0.45", "X---", 2, "G", GuitarPlay::palmMute,
         [&](const auto& s) {
             ASSERT_EQ(s.size(), 1U);
             // Left open, a chord held for two pulses would last 95 percent of them, 912 ticks.
             // Muting cuts it to 216.
             EXPECT_EQ(s[0].duration, sustained(45));
             EXPECT_EQ(s[0].kind, Kind::etouffee);
         }},
        {"chank stays ringing and short under palm muting", "c...", 2, "G", GuitarPlay::palmMute,
         [&](const auto& s) {
             ASSERT_EQ(s.size(), 1U);
             EXPECT_EQ(s[0].duration, sustained(14));
             EXPECT_EQ(s[0].kind, Kind::tenue);
             EXPECT_TRUE(s[0].dry);
         }},
        {"skank always carries a chop", "..k.", 2, "D", GuitarPlay::open,
         [&](const auto& s) {
             ASSERT_EQ(s.size(), 1U);
             EXPECT_EQ(s[0].chop, std::optional(0.15));
             EXPECT_EQ(s[0].kind, Kind::etouffee);
             EXPECT_EQ(s[0].duration, sustained(25));
         }},
        {"sus without a third plays nothing", "s-..", 2, "C5", GuitarPlay::open,
         [](const auto& s) { EXPECT_TRUE(s.empty()); }},
        {"sus on a major chord raises the third a fret", "s-..", 2, "C", GuitarPlay::open,
         [](const auto& s) {
             ASSERT_EQ(s.size(), 1U);
             // In C the third is pitch class 4, which has to vanish in favour of 5. C minor starts
             // from 3 and needs two frets to reach the same 5.
             EXPECT_EQ(pitchClassesOf(s[0]).count(4), 0U);
             EXPECT_EQ(pitchClassesOf(s[0]).count(5), 1U);
         }},
        {"sus on a minor chord raises the third two frets", "s-..", 2, "Cm", GuitarPlay::open,
         [](const auto& s) {
             ASSERT_EQ(s.size(), 1U);
             EXPECT_EQ(pitchClassesOf(s[0]).count(3), 0U);
             EXPECT_EQ(pitchClassesOf(s[0]).count(5), 1U);
         }},
        {"power step one grid unit long lasts 0.45, longer ones 95 %", "p.P-", 2, "A", GuitarPlay::open,
         [&](const auto& s) {
             ASSERT_EQ(s.size(), 2U);
             // The first step is half a pulse long and gets 0.45 of a pulse, 216 ticks. The second
             // is held for a full pulse and gets 456.
             EXPECT_EQ(s[0].duration, sustained(45));
             EXPECT_EQ(s[1].duration, static_cast<std::int64_t>(0.95 * guitarBeat));
             EXPECT_LE(s[0].notes.size(), 3U);
         }},
        {"muted note without a school chop carries none", "n...", 2, "C", GuitarPlay::open,
         [&](const auto& s) {
             ASSERT_EQ(s.size(), 1U);
             EXPECT_EQ(s[0].notes.size(), 1U);
             EXPECT_FALSE(s[0].chop.has_value());
             EXPECT_EQ(s[0].kind, Kind::etouffee);
             EXPECT_EQ(s[0].duration, sustained(22));
         }},
        {"a note lasts at least 0.35 pulses", "N...", 4, "C", GuitarPlay::open,
         [&](const auto& s) {
             ASSERT_EQ(s.size(), 1U);
             // One step at four to the pulse is 120 ticks, which the lower limit raises to 168.
             EXPECT_EQ(s[0].duration, sustained(35));
             EXPECT_EQ(s[0].kind, Kind::tenue);
         }},
        {"boogie on a riff bar: beat 2.5 takes entry 5", "bbbbbbbb", 2, "C7", GuitarPlay::open,
         [](const auto& s) {
             // With eight strums for eight steps, the strum's index is also its place in the
             // boogie list, so strum 5 is on beat 2.5.
             ASSERT_EQ(s.size(), 8U);
             const auto interval = [](const GuitarStrum& strum) {
                 return GuitarVoicer::midiOf(strum.notes.at(1)) - GuitarVoicer::midiOf(strum.notes.at(0));
             };
             EXPECT_EQ(interval(s[0]), 7);
             EXPECT_EQ(interval(s[2]), 9);
             EXPECT_EQ(interval(s[5]), 10);
         }},
        {"boogie on a bar no riff fits turns into chords on 1, 2, the and of 3, and 4", "bbbbbbbb", 2,
         "Cmaj7", GuitarPlay::open,
         [](const auto& s) {
             // Four strums replace the eight steps. Tick 1200 is 2.5 × 480, the and of 3, and the
             // first chord lasts 0.9 × 0.95 × 480 = 410.4, cut to 410.
             ASSERT_EQ(s.size(), 4U);
             EXPECT_EQ(s[0].duration, static_cast<std::int64_t>(0.9 * 0.95 * guitarBeat));
             EXPECT_EQ(s[2].tick, 1200);
         }},
        {"sixth double stops come in pairs of notes", "gdD-", 2, "C", GuitarPlay::open,
         [](const auto& s) {
             ASSERT_FALSE(s.empty());
             for (const GuitarStrum& strum : s) {
                 EXPECT_EQ(strum.notes.size(), 2U);
             }
         }},
    };
    for (const StepCase& c : cases) {
        // An ASSERT that fails inside a check returns from that lambda alone and the loop goes on,
        // so the trace is what names the failing row.
        SCOPED_TRACE(c.name);
        c.check(composeOne(c.cell, c.stepsPerPulse, c.chord, c.play));
    }
}

TEST(GuitarPartComposerTest, FourToTheBarSplitsMutedBassFromGuideTones)
{
    const auto four = composeOne("f...", 1, "C7");
    ASSERT_EQ(four.size(), 2U) << "the shell's root, then its third and seventh";
    // The bass and the guide tones come as two strums one tick apart, because a strum has one kind
    // and one length for all its notes, and here the root is muted while the others ring.
    EXPECT_EQ(four[1].tick, four[0].tick + 1);
    EXPECT_EQ(four[0].kind, Kind::etouffee);
    EXPECT_EQ(four[0].duration, guitarBeat / 4);
    EXPECT_EQ(pitchClassesOf(four[0]), std::set<int>{0});
    const std::set<int> guide{4, 10};
    EXPECT_EQ(pitchClassesOf(four.back()), guide);
    // Approaching a beat that keeps the chord is a plain four.
    EXPECT_EQ(composeOne("ffff", 1, "C7"), composeOne("fffa", 1, "C7"));
    // Into a new chord the approach plays the next chord's shell a semitone up.
    GuitarPartRequest request = guitarSong(oneCellSchool("ffffffa.", 2), {"C7", "F7"});
    request.keysNotesAt = {};
    request.division = guitarBeat;
    const auto strums = composeGuitarPart(request);
    // Step 6 of the cell is beat 3, ticks 1440 to 1919 of the first bar. Looking for a ringing
    // stroke there passes over a muted bass note.
    const auto approach = std::find_if(strums.begin(), strums.end(), [](const GuitarStrum& s) {
        return s.tick >= 3 * guitarBeat && s.tick < 4 * guitarBeat && s.kind == Kind::tenue;
    });
    ASSERT_NE(approach, strums.end());
    EXPECT_EQ(pitchClassesOf(*approach), (std::set<int>{10, 4})) << "F7's A and E♭ a semitone up";
}

TEST(GuitarPartComposerTest, PickingWalksUpAndBackDown)
{
    const auto picks = composeOne("rrrrrrrr", 2, "Cmaj7", GuitarPlay::open, GuitarVoicer::Style::top);
    ASSERT_EQ(picks.size(), 8U);
    std::vector<int> strings;
    for (const GuitarStrum& pick : picks) {
        ASSERT_EQ(pick.notes.size(), 1U);
        strings.push_back(pick.notes[0].string);
    }
    // The grip is recovered from the picks themselves: each string is kept the first time it
    // appears, so the list has the order in which the strings are first played.
    std::vector<int> grip;
    for (const int s : strings) {
        if (std::find(grip.begin(), grip.end(), s) == grip.end()) {
            grip.push_back(s);
        }
    }
    // Three strings at least are needed for a real way back, and the iterator arithmetic below
    // relies on the list not being empty.
    ASSERT_GE(grip.size(), 3U);
    EXPECT_TRUE(std::is_sorted(grip.rbegin(), grip.rend())) << "lowest string first";
    std::vector<int> order = grip;
    // The way back leaves out both ends, so that neither the top nor the bottom string is played
    // twice in a row. Strings 4, 3, 2, 1 give the cycle 4, 3, 2, 1, 2, 3.
    order.insert(order.end(), grip.rbegin() + 1, grip.rend() - 1);
    for (std::size_t k = 0; k < strings.size(); ++k) {
        EXPECT_EQ(strings[k], order[k % order.size()]) << k;
    }
}

TEST(GuitarPartComposerTest, SwingMovesOnlyTheOffBeatEighth)
{
    GuitarPartRequest request = guitarSong(oneCellSchool(".............xx.", 4), {"C", "C"});
    request.swing = 0.66;
    const auto strums = composeGuitarPart(request);
    ASSERT_GE(strums.size(), 2U);
    // Step 13 of 16 is beat 3.25, tick 1560, and swing leaves it there. Step 14 would be beat 3.5,
    // but a swing of 0.66 puts it at 3.66, which is 1756.8 and rounds to 1757.
    EXPECT_EQ(strums[0].tick, 1560);
    EXPECT_EQ(strums[1].tick, 1757);
    // The school's push moves every stroke; nothing goes before tick 0.
    request.school.push = -0.1;
    const auto pushed = composeGuitarPart(request);
    // A push of -0.1 comes out as 96 ticks, a fifth of a beat, so the value is not a fraction of
    // the beat.
    EXPECT_EQ(pushed[0].tick, 1560 - 96);
}

TEST(GuitarPartComposerTest, ThumbNotes)
{
    // The cell is nothing but rests, so whatever sounds comes from the thumb.
    GuitarSchool school = oneCellSchool("........", 2);
    school.thumb = {0, 2, 4, 5.5};
    const auto notes = composeGuitarPart(guitarSong(school, {"C"}));
    ASSERT_EQ(notes.size(), 2U) << "values of 4 or more are ignored";
    EXPECT_EQ(GuitarVoicer::midiOf(notes[0].notes[0]) % 12, 0);
    EXPECT_EQ(GuitarVoicer::midiOf(notes[1].notes[0]) % 12, 7) << "beat 2 plays the fifth";
    for (const GuitarStrum& note : notes) {
        // The thumb keeps to the two lowest strings, numbers 5 and 6, and plays fretted notes,
        // never an open string.
        EXPECT_GE(note.notes[0].string, 5);
        EXPECT_GE(note.notes[0].fret, 1);
        EXPECT_LE(note.notes[0].fret, 10);
    }
    EXPECT_EQ(notes[0].duration, static_cast<std::int64_t>(1.8 * guitarBeat));
    // Under a grip on strings 6 and 5 there is no string left for the thumb.
    school.chorus = {"X-------"};
    school.regions = {3};
    school.thumb = {2};
    const auto under = composeGuitarPart(guitarSong(school, {"G"}));
    // The one strum left is the chord itself. The thumb note on beat 2 is dropped without a
    // replacement.
    EXPECT_EQ(under.size(), 1U);
}

TEST(GuitarPartComposerTest, RegionsAndTakes)
{
    const GuitarSchool rock = *GuitarSchools::school(std::string("rock"));
    GuitarPartRequest request = guitarSong(rock, {"C", "Am", "F", "G", "C", "Am", "F", "G"});
    // In C++ the remainder of a negative number is not positive, so a hash below zero tests that
    // choices made from it still land inside their lists.
    request.songHash = -123456789;
    const auto negative = composeGuitarPart(request);
    EXPECT_FALSE(negative.empty());
    EXPECT_EQ(negative, composeGuitarPart(request)) << "deterministic";
    request.take = 1;
    EXPECT_NE(negative, composeGuitarPart(request)) << "another take plays differently";
    GuitarSchool noRegions = rock;
    // With no regions to place the hand, the grips must still stay at or below the twelfth fret.
    noRegions.regions.clear();
    request = guitarSong(noRegions, {"C"});
    request.keysNotesAt = {};
    for (const GuitarStrum& strum : composeGuitarPart(request)) {
        for (const GuitarNote& note : strum.notes) {
            EXPECT_LE(note.fret, 12);
        }
    }
}

/// A riff song: most of its bars are plain major chords held a bar long.
const std::vector<std::string> riffChart{"A", "A", "D", "A", "D", "D", "A", "N.C.", "E", "D", "A D", "E"};
// Both charts need at least 12 bars, because the reference test sets the place of bar 11 without
// checking. This one has 18 and so also covers the bridge in bars 12 to 15.
const std::vector<std::string> guitarChart{"C7",      "F7", "C7",     "C7 Am7", "F7",  "F#dim7",
                                           "Cmaj7/G", "A7", "Dm7",    "G7",     "C6",  "G7sus4",
                                           "Ebmaj7",  "Bb", "F#m7b5", "B7b9",   "Em7", "C"};

/// A tone of the chord, or the ninth or thirteenth the ninth voicings colour it with.
bool isChordTone(int pitchClass, const ChordTones& tones)
{
    // The remainder can be negative in C++, so 12 is added before a second one: C over A is 0 - 9
    // = -9, which becomes 3.
    const int fromRoot = ((pitchClass - tones.root) % 12 + 12) % 12;
    if (fromRoot == 2 || fromRoot == 9 || pitchClass == tones.root || pitchClass == tones.bass) {
        return true;
    }
    // Missing intervals are skipped. The written and the sounding fifth are both accepted, since
    // they need not be the same.
    for (const std::optional<int>& interval :
         {tones.third, tones.fifth, tones.soundingFifth(), tones.seventh}) {
        if (interval && tones.pitchClass(*interval) == pitchClass) {
            return true;
        }
    }
    return std::any_of(tones.tensions.begin(), tones.tensions.end(),
                       [&](int t) { return tones.pitchClass(t) == pitchClass; });
}

// Every school (and its arpeggio variant) over the fixture charts, hashed bar by bar; the
// musical checks hold for all of them. To remake the reference, run with
// QV_WRITE_REFERENCE_GUITAR=1.
TEST(GuitarPartComposerTest, EverySchoolMatchesItsReferenceAndPlaysMusically)
{
    std::vector<std::string> lines;
    for (const auto& [chartName, chart] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"blues", guitarChart}, {"riff", riffChart}}) {
        for (const GuitarSchool& base : GuitarSchools::all()) {
            for (const bool picked : {false, true}) {
                // The dereference relies on every school in the list having an arpeggio variant.
                const GuitarSchool school = picked ? *base.arpeggiated() : base;
                GuitarPartRequest request = guitarSong(school, chart);
                request.take = 2;
                request.songHash = 987654321;
                request.swing = 0.6;
                request.tempo = 100;
                // The scales are keyed by chord symbol and given for three chords only, so the run
                // covers chords with a scale and chords without.
                request.scales = std::map<std::string, std::set<int>>{{"C7", {0, 2, 4, 5, 7, 9, 10}},
                                                                      {"F7", {5, 7, 9, 10, 0, 2, 3}},
                                                                      {"A", {9, 11, 1, 2, 4, 6, 7}}};
                request.play = school.id == "rock" ? GuitarPlay::palmMute : GuitarPlay::open;
                for (std::size_t i = 4; i < 8; ++i) {
                    // The verse and the bridge count their bars from 0 again, as a section's own
                    // bar number does.
                    request.places[i]->role = SectionRole::verse;
                    request.places[i]->bar = static_cast<std::int64_t>(i - 4);
                }
                // Bar 11 is the last of the riff chart but lies inside the other, so the same flag
                // meets an ending in one and a turn in the other.
                request.places[11]->leadsOn = true;
                // The bound keeps the index within the places: the 12 bars of the riff chart leave
                // this loop without a pass.
                for (std::size_t i = 12; i < std::min<std::size_t>(16, chart.size()); ++i) {
                    request.places[i]->role = SectionRole::bridge;
                    request.places[i]->bar = static_cast<std::int64_t>(i - 12);
                }
                // Even bars are moved 3 ticks late and odd bars 2 early, so a strum can fall just
                // before its bar line. The bar arithmetic below allows for that.
                request.guitarTick = [](std::int64_t tick, std::size_t bar) {
                    return tick + (bar % 2 == 0 ? 3 : -2);
                };
                const auto strums = composeGuitarPart(request);
                const std::string name = chartName + ' ' + school.id + (picked ? "/arpeggio" : "");
                EXPECT_FALSE(strums.empty()) << name;
                // Each bar has its own hash, so a difference from the reference points to the bar
                // where it arose. All of them start from the same value, and a bar without strums
                // keeps it.
                std::vector<std::uint64_t> barHash(chart.size(), 0xcbf29ce484222325ULL);
                std::vector<std::size_t> barCount(chart.size(), 0);
                for (const GuitarStrum& strum : strums) {
                    SCOPED_TRACE(name + " at " + std::to_string(strum.tick));
                    EXPECT_GE(strum.velocity, 1);
                    EXPECT_LE(strum.velocity, 127);
                    EXPECT_GE(strum.duration, 1);
                    ASSERT_FALSE(strum.notes.empty());
                    const auto tones = ChordTones::make(strum.symbol);
                    ASSERT_TRUE(tones.has_value());
                    for (const GuitarNote& note : strum.notes) {
                        EXPECT_GE(note.string, 1);
                        EXPECT_LE(note.string, 6);
                        EXPECT_GE(note.fret, 0);
                        EXPECT_LE(note.fret, 15);
                    }
                    // Dead strokes have no pitch to judge, and strums of one or two notes may be
                    // riffs, thumb notes or double stops, so the harmony checks leave them out.
                    const bool chordStroke = strum.notes.size() >= 3 && strum.kind != Kind::morte;
                    // Adding 10 before the division brings an early strum to the bar it belongs
                    // to. Tick 1918 becomes 1928 and gives 1920, a distance of 2. Without it the
                    // result would be 0 and the check would be skipped.
                    const std::int64_t barStart = (strum.tick + 10) / (4 * guitarBeat) * (4 * guitarBeat);
                    if (chordStroke && std::abs(strum.tick - barStart) <= 3) {
                        // A chord change sounds chord tones only.
                        for (const GuitarNote& note : strum.notes) {
                            EXPECT_TRUE(isChordTone(GuitarVoicer::midiOf(note) % 12, *tones))
                                << GuitarVoicer::midiOf(note);
                        }
                    }
                    if (chordStroke) {
                        // No note a semitone from the root unless the chord holds it.
                        for (const int pitchClass : pitchClassesOf(strum)) {
                            const int fromRoot = ((pitchClass - tones->root) % 12 + 12) % 12;
                            // A distance of 1 or 11 is a semitone above or below the root. B over
                            // Cmaj7 is 11 and passes as the chord's seventh, while over C7 it
                            // would fail.
                            if (fromRoot == 1 || fromRoot == 11) {
                                EXPECT_TRUE(isChordTone(pitchClass, *tones))
                                    << strum.symbol << ' ' << pitchClass;
                            }
                        }
                    }
                    // No margin is added here, so a strum at tick 1918 is counted in the bar
                    // before. The clamp keeps a tick outside the song from indexing past the
                    // lists.
                    const auto bar = static_cast<std::size_t>(std::clamp<std::int64_t>(
                        strum.tick / (4 * guitarBeat), 0, static_cast<std::int64_t>(chart.size()) - 1));
                    // The order and form of these fields are part of the reference, and changing
                    // either alters every hash that includes a strum.
                    std::string text =
                        std::to_string(strum.tick) + ' ' + std::to_string(strum.duration) + ' '
                        + std::to_string(strum.velocity) + ' ' + std::to_string(int(strum.kind)) + ' '
                        + std::to_string(int(strum.direction)) + (strum.dry ? " d" : "") + ' ' + strum.symbol;
                    for (const GuitarNote& note : strum.notes) {
                        text += ' ' + std::to_string(note.string) + ':' + std::to_string(note.fret);
                    }
                    if (strum.chop) {
                        text += " chop";
                    }
                    if (strum.fingers) {
                        for (const double f : *strum.fingers) {
                            // The finger values are rounded to millionths, so tiny floating-point
                            // differences do not reach the hash.
                            text += ' ' + std::to_string(std::llround(f * 1e6));
                        }
                    }
                    // The bytes are read as unsigned, so a character above 127 is not
                    // sign-extended before the xor. The newline keeps one strum's text apart from
                    // the next. The product wraps at 64 bits, which is well defined for unsigned
                    // types.
                    for (const unsigned char c : text + '\n') {
                        barHash[bar] = (barHash[bar] ^ c) * 0x100000001b3ULL;
                    }
                    ++barCount[bar];
                }
                for (std::size_t bar = 0; bar < chart.size(); ++bar) {
                    // Sixteen hexadecimal digits and the terminating zero.
                    char hash[17];
                    std::snprintf(hash, sizeof hash, "%016llx",
                                  static_cast<unsigned long long>(barHash[bar]));
                    // A line is written for silent bars too, so the number of lines depends on the
                    // charts and schools alone. The count beside the hash shows whether strums
                    // were added or lost.
                    lines.push_back(name + ' ' + std::to_string(bar) + ' ' + std::to_string(barCount[bar])
                                    + ' ' + hash);
                }
            }
        }
    }
    // The comparison comes after all the loops because the reference is one file, with lines in
    // the order of chart, school, variant and bar.
    test::expectReferenceLines(lines, std::filesystem::path(QV_TEST_DATA_DIR) / "guitar" / "guitar-parts.txt",
                               "QV_WRITE_REFERENCE_GUITAR");
}

} // namespace
} // namespace qv
