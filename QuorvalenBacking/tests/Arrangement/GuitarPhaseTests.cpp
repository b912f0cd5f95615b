/*
 * Checks the guitar part of a backing arrangement in two ways. Some tests turn a text chart into
 * an arrangement with chartOf and arranged, then read the guitar strums back against the bar
 * starts and the division, since strums carry absolute ticks. Others feed hand-written tables to
 * the smaller steps: thinning a strum against the bass, naming voicings, finding the keys notes
 * sounding at a tick, and judging strums plain. Where two arrangements are compared, they differ
 * in one setting, so the comparison relies on equal input giving equal output.
 */
#include "Arrangement/GuitarBassClashes.h"
#include "Arrangement/GuitarPhase.h"
#include "Arrangement/GuitarVoicings.h"

#include "QuorvalenBacking/Guitar/GuitarVoicer.h"
#include "QuorvalenBacking/Guitar/SambaPatterns.h"

#include "Arrangement/ArrangerFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace qv {
namespace {

using test::arranged;
using test::chartOf;

// Leaves every other option at its default, so arrangements built from two of these differ by the
// guitar's play alone.
BackingArrangement::Options guitarPlaying(GuitarPlay play)
{
    BackingArrangement::Options options;
    options.guitarPlay = play;
    return options;
}

// The default tick sits away from zero so that a bass note can be placed just before the strum as
// well as after it.
GuitarStrum strumOver(std::vector<GuitarNote> notes, std::int64_t tick = 960)
{
    GuitarStrum strum;
    strum.tick = tick;
    strum.duration = 480;
    strum.notes = std::move(notes);
    strum.symbol = "C";
    return strum;
}

TEST(GuitarPhaseTest, BrokenChordsWalkTheGripUpAndBackDownWithoutRepeatingItsEnds)
{
    // Each chord starts the walk again on its lowest note.
    const auto a = arranged(chartOf("| D |"), "rock", guitarPlaying(GuitarPlay::arpeggio));
    ASSERT_EQ(a.guitar.size(), 8U);
    // Collects the distinct notes in order of first appearance. As the walk starts at the bottom
    // and climbs first, that order is the grip from low to high, provided eight strokes are enough
    // to reach its top.
    std::vector<GuitarNote> grip;
    for (const GuitarStrum& strum : a.guitar) {
        ASSERT_EQ(strum.notes.size(), 1U);
        EXPECT_EQ(strum.duration, 2 * a.division);
        if (std::find(grip.begin(), grip.end(), strum.notes[0]) == grip.end()) {
            grip.push_back(strum.notes[0]);
        }
    }
    // With fewer than three notes there is no inner note to come back through, and the turn at the
    // top would go untested.
    ASSERT_GE(grip.size(), 3U);
    std::vector<GuitarNote> pattern = grip;
    // Appends the inner notes in descending order, leaving out both ends. For a grip of four, k
    // takes 2 and then 1, giving 0 1 2 3 2 1; the repeat then supplies the lowest note again, so
    // eight strokes read 0 1 2 3 2 1 0 1.
    for (std::size_t k = grip.size() - 1; k-- > 1;) {
        pattern.push_back(grip[k]);
    }
    for (std::size_t k = 0; k < a.guitar.size(); ++k) {
        EXPECT_EQ(a.guitar[k].notes[0], pattern[k % pattern.size()]) << k;
    }
}

TEST(GuitarPhaseTest, TheGuitarDrawsLeaveTheKeysAndBassStreamAlone)
{
    // However many strokes the guitar plays, the keys and the bass draw the same numbers:
    // their ticks and velocities do not move when only the guitar's play changes.
    const ChordChart chart = chartOf("| C | Am | F | G7 | C | Am | Dm7 | G7 |");
    const auto reference = arranged(chart, "rock", guitarPlaying(GuitarPlay::open));
    for (const GuitarPlay play : {GuitarPlay::palmMute, GuitarPlay::arpeggio}) {
        const auto other = arranged(chart, "rock", guitarPlaying(play));
        // Without a real change in the guitar part, the equalities below would hold trivially and
        // prove nothing.
        EXPECT_NE(other.guitar, reference.guitar);
        ASSERT_EQ(other.comping.size(), reference.comping.size());
        for (std::size_t i = 0; i < other.comping.size(); ++i) {
            // Tick and velocity are compared, not the pitches or durations, so a change in those
            // would go unnoticed here.
            EXPECT_EQ(other.comping[i].tick, reference.comping[i].tick) << i;
            EXPECT_EQ(other.comping[i].velocity, reference.comping[i].velocity) << i;
        }
        ASSERT_EQ(other.bass.size(), reference.bass.size());
        for (std::size_t i = 0; i < other.bass.size(); ++i) {
            EXPECT_EQ(other.bass[i].tick, reference.bass[i].tick) << i;
            EXPECT_EQ(other.bass[i].velocity, reference.bass[i].velocity) << i;
        }
    }
}

TEST(GuitarPhaseTest, TheEndingAndTheStopsStrikeAFullChordWhereTheGuitarIsSilent)
{
    BackingArrangement::Options options;
    options.ending = true;
    const auto a = arranged(chartOf("| C | F | G Stop | C |"), "rock", options);
    const auto at = [&](std::int64_t tick) {
        return std::find_if(a.guitar.begin(), a.guitar.end(),
                            [&](const GuitarStrum& s) { return s.tick == tick; });
    };
    const auto final = at(a.endTick);
    // The search gives the end iterator when no strum starts at the end tick, so the test has to
    // stop here before final is dereferenced.
    ASSERT_NE(final, a.guitar.end());
    EXPECT_EQ(final->velocity, 100);
    EXPECT_EQ(final->duration, 3 * a.division);
    EXPECT_EQ(final->symbol, "C");
    EXPECT_EQ(final->direction, GuitarHit::Direction::down);
    EXPECT_GE(final->notes.size(), 3U);
    // Nothing sounds in the stop after its first half pulse.
    const ArrangedBar& stop = a.bars[2];
    for (const GuitarStrum& strum : a.guitar) {
        EXPECT_FALSE(strum.tick >= stop.start + a.division / 2 && strum.tick < a.bars[3].start) << strum.tick;
    }
    // The loop above would also pass if the guitar skipped the bar altogether; this demands a
    // stroke inside the first half pulse.
    EXPECT_TRUE(std::any_of(a.guitar.begin(), a.guitar.end(), [&](const GuitarStrum& s) {
        return s.tick >= stop.start && s.tick < stop.start + a.division / 2;
    }));
}

TEST(GuitarPhaseTest, SchoolSectionsPlayTheirSchoolAndKeepClearOfTheBass)
{
    // The two charts have the same chords and section letters and differ only in the school named
    // on section B, so a difference in the guitar comes from that school.
    const ChordChart chart = chartOf(
        "| [A] C7 | F7 | C7 | C7 | [B:guitar.school=memphis] F7 | F7 | C7 | A7 | [C] Dm7 | G7 | C7 | G7 |");
    const auto school = arranged(chart, "blues");
    const auto plain = arranged(
        chartOf("| [A] C7 | F7 | C7 | C7 | [B] F7 | F7 | C7 | A7 | [C] Dm7 | G7 | C7 | G7 |"), "blues");
    // Takes the strums from bar from up to, but not including, bar to. The start of bar to is
    // read, so to must be a valid index as well; 4 to 8 is section B of these twelve bars.
    const auto inBars = [](const BackingArrangement& a, std::size_t from, std::size_t to) {
        std::vector<GuitarStrum> kept;
        for (const GuitarStrum& strum : a.guitar) {
            if (strum.tick >= a.bars[from].start && strum.tick < a.bars[to].start) {
                kept.push_back(strum);
            }
        }
        return kept;
    };
    EXPECT_FALSE(inBars(school, 4, 8).empty());
    EXPECT_NE(inBars(school, 4, 8), inBars(plain, 4, 8));
    for (const GuitarStrum& strum : school.guitar) {
        for (const NoteEvent& bass : school.bass) {
            // A bass note counts as struck together with the strum when it is less than an eighth
            // of a beat away, under 60 ticks at a division of 480. Single notes are passed over,
            // as there is no chord left to thin.
            if (std::abs(bass.tick - strum.tick) >= school.division / 8 || strum.notes.size() < 2) {
                continue;
            }
            for (const GuitarNote& note : strum.notes) {
                const auto above = GuitarVoicer::midiOf(note) - bass.midi;
                // The rub is the guitar a semitone (1) or a minor ninth (13) above the bass. The
                // sign matters: a guitar note a semitone below the bass gives -1 and passes.
                EXPECT_TRUE(above != 1 && above != 13) << strum.tick << " over " << bass.midi;
            }
        }
    }
}

TEST(GuitarPhaseTest, TheGuitarAndKeysTakesRedrawTheirSchoolPartsAndATakePlaysItsPartAgain)
{
    const ChordChart chart =
        chartOf("| C7 | F7 | C7 | C7 | F7 | F7 | C7 | A7 | Dm7 | G7 | C7 | G7 | C7 | F7 | Dm7 | G7 |");
    using School = std::optional<std::string> BackingSound::*;
    using Take = std::int64_t BackingSound::*;
    const struct {
        const char* style;
        School school;
        Take take;
        const char* id;
    } cases[] = {
        {"soul", &BackingSound::guitarSchool, &BackingSound::guitarTake, "memphis"},
        {"funk", &BackingSound::guitarSchool, &BackingSound::guitarTake, "cincinnati"},
        {"soul", &BackingSound::keysSchool, &BackingSound::keysTake, "gospel"},
        {"funk", &BackingSound::keysSchool, &BackingSound::keysTake, "clavinet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + c.id);
        // Tells which half of the pair below is the part under test: first holds the guitar,
        // second the keys. The other half must stay as it was.
        const bool guitar = c.take == &BackingSound::guitarTake;
        const auto part = [&](std::int64_t take) {
            BackingArrangement::Options options;
            options.sound.*c.school = c.id;
            options.sound.*c.take = take;
            auto a = arranged(chart, c.style, options);
            return std::pair{std::move(a.guitar), std::move(a.comping)};
        };
        const auto first = part(0);
        // Two empty parts would compare equal, so an empty first take would make the later
        // comparisons meaningless.
        ASSERT_FALSE((guitar ? first.first.empty() : first.second.empty()));
        for (const std::int64_t take : {1, 2, 5}) {
            const auto other = part(take);
            // Only the instrument whose take it is plays anew.
            EXPECT_TRUE(guitar ? other.first != first.first : other.second != first.second) << take;
            EXPECT_TRUE(guitar ? other.second == first.second : other.first == first.first) << take;
            // Arranges the same take a second time from scratch: the take number must fix the part
            // completely, with nothing carried over from the run before.
            EXPECT_TRUE(part(take) == other) << take;
        }
    }
}

TEST(GuitarPhaseTest, GhostScratchesCloseTheAnalysedPhrasesButNotTheArrangementsPhraseEnds)
{
    // Bars 7, 23 and 31 draw a ghost scratch when they close a phrase. In one section of 32
    // bars they are the arrangement's phrase ends, where the drums fill and the style keeps its
    // own figure; in sections of 12 bars, bar 7 closes an analysed phrase of four inside the
    // section and gets its scratch.
    const auto chart = [](const std::vector<int>& sections) {
        const char* chords[] = {"C", "Am", "F", "G"};
        std::string text;
        for (std::size_t s = 0; s < sections.size(); ++s) {
            for (int i = 0; i < sections[s]; ++i) {
                text += "| "
                        + std::string(i == 0 ? "[" + std::string(1, static_cast<char>('A' + s)) + "] " : "")
                        + chords[i % 4] + " ";
            }
        }
        return chartOf(text + "|");
    };
    const auto scratchedBars = [](const BackingArrangement& a) {
        std::set<std::int64_t> bars;
        for (const GuitarStrum& strum : a.guitar) {
            if (strum.kind == GuitarInstrument::Kind::morte) {
                // Finds the first bar that starts after the strum; the one before it holds the
                // strum. With bars of 1920 ticks, tick 14000 lies between 13440 and 15360, so the
                // search gives bar 8 and the result is 7.
                const auto after =
                    std::upper_bound(a.bars.begin(), a.bars.end(), strum.tick,
                                     [](std::int64_t t, const ArrangedBar& b) { return t < b.start; });
                bars.insert(after - a.bars.begin() - 1);
            }
        }
        return bars;
    };
    for (const char* style : {"popBallad", "rock"}) {
        EXPECT_TRUE(scratchedBars(arranged(chart({32}), style)).empty()) << style;
        // Asks for bar 7 alone; scratches in other bars of the two sections are allowed, whereas
        // the single section above must have none.
        EXPECT_TRUE(scratchedBars(arranged(chart({12, 12}), style)).contains(7)) << style;
    }
}

TEST(GuitarPhaseTest, SambaBarsStrikeHalfOfATwoBarSixteenthGrid)
{
    // Phrases of four bars: even bars play a grid's first half, odd bars its second.
    const auto a = arranged(chartOf("| C | Am7 | Dm7 | G7 | C | Am7 | Dm7 | G7 |"), "samba");
    // The last bar is left out because a bar's end is read from the start of the next one.
    for (std::size_t i = 0; i + 1 < a.bars.size(); ++i) {
        std::vector<int> sixteenths;
        for (const GuitarStrum& strum : a.guitar) {
            if (strum.tick >= a.bars[i].start && strum.tick < a.bars[i + 1].start) {
                // Rounds to the nearest sixteenth so that small timing shifts do not matter: 250
                // ticks into the bar at a division of 480 is 2.08, which gives 2. A strum pulled
                // ahead of the bar line would fall into the bar before as 16 and match no grid.
                sixteenths.push_back(static_cast<int>(
                    std::llround(4.0 * static_cast<double>(strum.tick - a.bars[i].start) / a.division)));
            }
        }
        const bool onAGrid =
            std::any_of(SambaPatterns::guitarGrids().begin(), SambaPatterns::guitarGrids().end(),
                        [&](const std::vector<int>& grid) {
                            std::vector<int> half;
                            for (const int q : grid) {
                                // Grid positions run over two bars, so the quotient by 16 picks
                                // the bar and the remainder the place in it: 18 belongs to an odd
                                // bar, on sixteenth 2.
                                if (q / 16 == static_cast<int>(i % 2)) {
                                    half.push_back(q % 16);
                                }
                            }
                            // An exact match, in order: a missing, extra or doubled stroke fails.
                            // Bars are checked one by one, so the two halves may come from
                            // different grids.
                            return half == sixteenths;
                        });
        EXPECT_TRUE(onAGrid) << "bar " << i;
    }
}

TEST(GuitarPhaseTest, ASchoolPalmMutesOnlyInAStyleThatOffersIt)
{
    const ChordChart chart = chartOf("| C7 | F7 | C7 | G7 |");
    // The same play and school go to both styles, so the style alone decides whether muted strokes
    // appear.
    BackingArrangement::Options options = guitarPlaying(GuitarPlay::palmMute);
    options.sound.guitarSchool = "memphis";
    const auto muted = [&](const char* style) {
        const auto a = arranged(chart, style, options);
        return std::count_if(a.guitar.begin(), a.guitar.end(), [](const GuitarStrum& strum) {
            return strum.kind == GuitarInstrument::Kind::etouffee;
        });
    };
    EXPECT_GT(muted("rock"), 0);
    EXPECT_EQ(muted("funk"), 0);
}

TEST(GuitarPhaseTest, BassClashesDropOnlyTheRubbingNotes)
{
    // String 5 fret 3 is C3 (48), string 4 fret 2 is E3 (52), string 3 fret 0 is G3 (55).
    const std::vector<GuitarNote> chord{{5, 3}, {4, 2}, {3, 0}};
    struct Case {
        const char* name;
        std::vector<NoteEvent> bass;
        std::vector<GuitarNote> kept;
    };
    // The bass fields are tick, duration, pitch and velocity, against a strum at 960. 47 is one
    // below the C and 35 thirteen below. At exactly 60 ticks, an eighth of the 480 division, the
    // bass is already too far away to count. In the last row 47, 51 and 54 each sit under one
    // chord note; as dropping them would leave nothing, the strum is kept whole.
    const Case cases[] = {
        {"no bass", {}, chord},
        {"bass a thirty-second away", {{960 + 60, 480, 47, 100}}, chord},
        {"a semitone below", {{960, 480, 47, 100}}, {{4, 2}, {3, 0}}},
        {"a minor ninth below", {{950, 480, 35, 100}}, {{4, 2}, {3, 0}}},
        {"a semitone above is no clash", {{960, 480, 49, 100}}, chord},
        {"everything rubs", {{960, 480, 47, 100}, {960, 480, 51, 100}, {960, 480, 54, 100}}, chord},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dropBassClashes(strumOver(chord), c.bass, 480).notes, c.kept) << c.name;
    }
    GuitarStrum fingered = strumOver(chord);
    // Bass 51 takes out the E at 52, the middle note, while the two finger values come through
    // unchanged.
    fingered.fingers = std::vector<double>{0.5, 0.7};
    const auto thinned = dropBassClashes(fingered, {{960, 480, 51, 100}}, 480);
    EXPECT_EQ(thinned.notes, (std::vector<GuitarNote>{{5, 3}, {3, 0}}));
    EXPECT_EQ(thinned.fingers, (std::vector<double>{0.5, 0.7}));
}

TEST(GuitarPhaseTest, VoicingKeysNameChordShapeAndHandPosition)
{
    const auto c7 = *ChordTones::make("C7");
    struct Case {
        GuitarVoicer::Style style;
        std::optional<GuitarVoicer::Grip> previous;
        const char* key;
    };
    // The key joins symbol, style and hand position. No previous grip gives -1, which keeps it
    // apart from a grip of open strings at 0. Frets 3 and 6 with an open string give 4; an average
    // that counted the open string would give 3.
    const Case cases[] = {
        {GuitarVoicer::Style::full, std::nullopt, "C7|full|-1"},
        {GuitarVoicer::Style::power, GuitarVoicer::Grip{{6, 3}, {5, 6}, {4, 0}}, "C7|power|4"},
        {GuitarVoicer::Style::top, GuitarVoicer::Grip{{3, 0}, {2, 0}}, "C7|top|0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GuitarVoicings::key(c7, c.style, c.previous), c.key);
    }
    GuitarVoicings voicings;
    const auto grip = voicings.grip(c7, GuitarVoicer::Style::full, std::nullopt);
    // Two failed lookups would also compare equal, so the first must have found a grip before the
    // second is held against it.
    ASSERT_TRUE(grip);
    EXPECT_EQ(voicings.grip(c7, GuitarVoicer::Style::full, std::nullopt), grip);
}

TEST(GuitarPhaseTest, SchoolsHearTheKeysChordsSoundingTenTicksOn)
{
    // A chord the keys play a few ticks after the grid still sounds at the grid tick.
    const std::vector<ChordEvent> keys{{0, 200, {48, 52}, 90, "C", {}, {}},
                                       {105, 100, {60, 64}, 90, "C", {}, {}},
                                       {300, 100, {62}, 90, "Dm", {}, {}}};
    const struct {
        std::int64_t tick;
        std::vector<int> notes;
    } cases[] = {
        {94, {48, 52}},
        {95, {48, 52, 60, 64}},
        {189, {48, 52, 60, 64}},
        {190, {60, 64}},
        {194, {60, 64}},
        {195, {}},
        {290, {62}},
        {-20, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keysNotesAt(keys, c.tick), c.notes) << c.tick;
    }
}

TEST(GuitarPhaseTest, PlainStrumsRingUnchoppedOnFullOrTopChords)
{
    // The default hit is the plain baseline, and each variant below changes a single field, so a
    // failing row points to that field.
    GuitarHit plain;
    GuitarHit dry = plain;
    dry.dry = true;
    GuitarHit chopped = plain;
    chopped.chop = 0.1;
    GuitarHit power = plain;
    power.style = GuitarVoicer::Style::power;
    GuitarHit top = plain;
    top.style = GuitarVoicer::Style::top;
    struct Case {
        std::vector<GuitarHit> hits;
        bool plain;
    };
    // No hits at all count as plain, and one dry hit among plain ones is enough to spoil the list.
    const Case cases[] = {
        {{}, true}, {{plain, top}, true}, {{plain, dry}, false}, {{chopped}, false}, {{power}, false}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(plainStrums(cases[i].hits), cases[i].plain) << i;
    }
}

TEST(GuitarPhaseTest, BluesVersesOutsideAPlainBluesStrikeBeatsTwoAndFour)
{
    const auto a = arranged(
        chartOf("[Verse] Cmaj7 | Am7 | Dm7 | G7 | Cmaj7 | Am7 | Dm7 | G7 | [Chorus] C7 | F7 | C7 | G7 |"),
        "blues");
    const std::int64_t pulse = a.division;
    // Counts the bars that show the two-stroke figure. Bars of another shape are skipped in the
    // loop, so it is the final count of eight that makes them fail.
    std::size_t figures = 0;
    for (std::size_t b = 0; b < 8; ++b) {
        const std::int64_t start = a.bars[b].start;
        std::vector<GuitarStrum> strums;
        for (const GuitarStrum& strum : a.guitar) {
            // The window is shifted an eighth of a beat early at both ends, so a stroke played
            // slightly ahead of the bar line is counted in the bar it belongs to.
            if (strum.tick >= start - pulse / 8 && strum.tick < a.bars[b + 1].start - pulse / 8) {
                strums.push_back(strum);
            }
        }
        // The figure is two short strokes; at a division of 480 the first lasts 480 * 45 / 100 =
        // 216 ticks.
        if (strums.size() != 2 || strums[0].duration != pulse * 45 / 100) {
            continue;
        }
        ++figures;
        EXPECT_NEAR(static_cast<double>(strums[0].tick - start), static_cast<double>(pulse), pulse / 8.0)
            << b;
        EXPECT_NEAR(static_cast<double>(strums[1].tick - start), 3.0 * pulse, pulse / 8.0) << b;
        // One level for both, give or take the jitter; the verse's dynamics scale it after.
        EXPECT_NEAR(strums[0].velocity, strums[1].velocity, 0.16 * strums[0].velocity + 2) << b;
        // The ceiling scales with the style's guitarBody: a value of 1 would give 0.52 * 127 *
        // 1.08 + 1, about 72.
        EXPECT_LT(strums[0].velocity, 0.52 * a.style.guitarBody * 127 * 1.08 + 1) << b;
    }
    EXPECT_EQ(figures, 8U);
}

} // namespace
} // namespace qv
