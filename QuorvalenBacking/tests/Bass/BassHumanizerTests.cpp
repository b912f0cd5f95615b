/*
 * Checks the two steps that turn a written bass line into a played one. BassHumanizer::humanize
 * thins, rewrites or softens notes according to mode, style, section role and chords, and
 * BassHumanizer::followDrums then moves timing, velocity and length towards a drummer, with draws
 * fixed by a seed. The tests build a Form or a Drummer through the helpers, change a field or two
 * and compare the resulting notes: exactly where the numbers are fixed, within a range where a
 * draw has a say. Ticks run at 480 to the quarter note, so a 4/4 bar is 1920 long.
 */
#include "BassTestSupport.h"

#include "QuorvalenBacking/Bass/BassHumanizer.h"
#include "QuorvalenBacking/Bass/BassLine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

using test::segmentsOf;

// Gives one 4/4 bar per chord, all in the same section role, so {"C", "G"} makes bars at ticks 0
// and 1920 and an end tick of 3840. Bars, places and segments stay parallel by index; a test that
// alters one of them does so on purpose.
BassHumanizer::Form formOf(const std::string& styleId, SectionRole role, std::vector<std::string> chords,
                           BassMode mode = BassMode::style)
{
    BassHumanizer::Form form;
    form.style.id = styleId;
    form.style.kind = styleKindNamed(styleId);
    form.mode = mode;
    std::vector<std::pair<std::string, std::int64_t>> lengths;
    for (std::size_t i = 0; i < chords.size(); ++i) {
        form.bars.push_back(
            {static_cast<std::int64_t>(i) * 1920, Meter::fourFour, {}, static_cast<std::int64_t>(i)});
        form.places.push_back({role, static_cast<std::int64_t>(i)});
        lengths.emplace_back(chords[i], 1920);
    }
    form.segments = segmentsOf(lengths);
    form.endTick = static_cast<std::int64_t>(chords.size()) * 1920;
    return form;
}

// The length of 432 is nine tenths of a quarter, which lets a test tell an untouched note from a
// reshaped one by its duration alone.
std::vector<NoteEvent> quarters(std::int64_t bars, std::int64_t midi = 36, std::uint8_t velocity = 100)
{
    std::vector<NoteEvent> notes;
    for (std::int64_t k = 0; k < bars * 4; ++k) {
        notes.push_back({k * 480, 432, midi, velocity});
    }
    return notes;
}

TEST(BassHumanizerTest, ScaleAndCustomLinesPassUnchanged)
{
    std::vector<NoteEvent> notes = quarters(2);
    // Puts the notes out of time order, so equality also shows that these two modes do not even
    // sort their input.
    std::swap(notes[0], notes[3]);
    for (const BassMode mode : {BassMode::scale, BassMode::custom}) {
        EXPECT_EQ(BassHumanizer::humanize(notes, formOf("rock", SectionRole::verse, {"C", "G"}, mode)),
                  notes);
    }
}

TEST(BassHumanizerTest, VersesThinToATwoFeelUnlessTheStyleKeepsItsLine)
{
    const auto rock = BassHumanizer::humanize(quarters(1), formOf("rock", SectionRole::verse, {"C"}));
    // Beats 2 and 4 go, and the notes on 1 and 3 stretch to 921 of the 960 ticks up to the next
    // one, with velocity 100 lowered to 88.
    EXPECT_EQ(rock, (std::vector<NoteEvent>{{0, 921, 36, 88}, {960, 921, 36, 88}}));
    const auto reggae = BassHumanizer::humanize(quarters(1), formOf("reggae", SectionRole::verse, {"C"}));
    EXPECT_EQ(reggae.size(), 4u);
    // Reggae keeps its four notes, yet the verse still softens them.
    EXPECT_EQ(reggae[1].velocity, 88);
    // Notes that miss beats 1 and 3 are only softened; velocities stay in 1…127.
    const std::vector<NoteEvent> offbeats{{240, 200, 36, 1}, {1200, 200, 36, 127}};
    // A factor of 0.88 explains both ends of the range: 127 × 0.88 = 111.76 gives 112, and 1 ×
    // 0.88 = 0.88 rounds up to 1 rather than falling to the forbidden 0.
    EXPECT_EQ(BassHumanizer::humanize(offbeats, formOf("rock", SectionRole::verse, {"C"})),
              (std::vector<NoteEvent>{{240, 200, 36, 1}, {1200, 200, 36, 112}}));
}

TEST(BassHumanizerTest, OnlyFourFourBarsWithAPlaceAreShaped)
{
    auto form = formOf("rock", SectionRole::verse, {"C", "G"});
    // Each bar lacks a different condition: bar 0 has a place but is in 3/4, while bar 1 is in 4/4
    // but loses its place on the next line.
    form.bars[0].meter = Meter::threeFour;
    form.places.pop_back();
    const auto notes = quarters(2);
    EXPECT_EQ(BassHumanizer::humanize(notes, form), notes);
}

TEST(BassHumanizerTest, RockBridgesDriveQuarterNotes)
{
    const auto bridge =
        BassHumanizer::humanize(quarters(1, 43), formOf("rock", SectionRole::bridge, {"G/B"}));
    // The pitches come from the chord's bass and not from the input's 43: G/B gives B at 35 on
    // beats 1 and 3 and its octave 47 on beats 2 and 4, with the octave played more lightly.
    EXPECT_EQ(bridge, (std::vector<NoteEvent>{
                          {0, 432, 35, 98}, {480, 432, 47, 84}, {960, 432, 35, 98}, {1440, 432, 47, 84}}));
    // Neither the bridge role nor the rock style is enough alone: a punk bridge and a rock chorus
    // both keep their notes.
    EXPECT_EQ(BassHumanizer::humanize(quarters(1), formOf("punk", SectionRole::bridge, {"C"})), quarters(1));
    EXPECT_EQ(BassHumanizer::humanize(quarters(1), formOf("rock", SectionRole::chorus, {"C"})), quarters(1));
}

TEST(BassHumanizerTest, JazzWithBrushesPlaysTwoNotesABar)
{
    auto form = formOf("jazz", SectionRole::chorus, {"C7", "F7"});
    // The same two-note bar as in a verse, but here in a chorus, where the brushes flag of the
    // style brings it about.
    form.style.brushes = true;
    const auto line = BassHumanizer::humanize(quarters(2), form);
    ASSERT_EQ(line.size(), 4u);
    EXPECT_EQ(line[0], (NoteEvent{0, 902, 36, 95}));
    EXPECT_EQ(line[1].tick, 960);
    EXPECT_EQ(line[2].tick, 1920);
}

TEST(BassHumanizerTest, RootLinesLeadIntoTheNextSection)
{
    auto form = formOf("pop", SectionRole::chorus, {"C", "G"}, BassMode::roots);
    form.places[0].leadsOn = true;
    std::vector<NoteEvent> notes = quarters(1, 36);
    const auto next = quarters(1, 31);
    for (NoteEvent note : next) {
        note.tick += 1920;
        notes.push_back(note);
    }
    const auto line = BassHumanizer::humanize(notes, form);
    // Four notes of bar 0, one added lead-in note and four notes of bar 1 make nine.
    ASSERT_EQ(line.size(), 9u);
    EXPECT_EQ(line[2], (NoteEvent{960, 432, 36, 100}));
    // Beat 4 is split in two: 432 ticks become 216 and 216, the first half on the old pitch and
    // the second at 1680 on 32, a semitone above the G at 31 that follows.
    EXPECT_EQ(line[3], (NoteEvent{1440, 216, 36, 96}));
    EXPECT_EQ(line[4], (NoteEvent{1680, 216, 32, 90}));
    EXPECT_EQ(line[5].tick, 1920);
}

TEST(BassHumanizerTest, TheLeadInApproachesWhatTheLinePlaysNext)
{
    auto form = formOf("pop", SectionRole::chorus, {"C", "G"}, BassMode::arpeggio);
    form.places[0].leadsOn = true;
    // The next bar's first note: the same as beat 4's (a fifth above), higher (a semitone below
    // it), lower (a semitone above it), or none (the next chord's bass near beat 4's note).
    const std::pair<std::optional<std::int64_t>, std::int64_t> cases[] = {
        {36, 43}, {40, 39}, {31, 32}, {{}, 32}};
    for (const auto& [next, approach] : cases) {
        std::vector<NoteEvent> notes = quarters(1, 36);
        if (next) {
            notes.push_back({1920, 400, *next, 100});
        }
        const auto line = BassHumanizer::humanize(notes, form);
        ASSERT_GE(line.size(), 5u);
        // The first half of beat 4 keeps its pitch in all the cases; what comes next decides the
        // second half alone.
        EXPECT_EQ(line[3], (NoteEvent{1440, 216, 36, 96}));
        EXPECT_EQ(line[4], (NoteEvent{1680, 216, approach, 90})) << next.value_or(-1);
    }
}

// At 480 ticks a beat and 120 beats a minute, a second is 960 ticks, which is the scale for
// turning milliseconds into ticks in the tests below. The seed is fixed so that runs repeat.
BassHumanizer::Drummer drummerAt120(std::vector<std::int64_t> kicks)
{
    BassHumanizer::Drummer drummer;
    for (const std::int64_t tick : kicks) {
        drummer.hits.push_back(DrumHit::struck(tick, 36, DrumVoice::kick, 100));
    }
    // The hi-hat never draws the bassist onto itself.
    drummer.hits.push_back(DrumHit::struck(1900, 42, DrumVoice::hatClosed, 100));
    drummer.division = 480;
    drummer.tempo = 120;
    drummer.seed = 3;
    return drummer;
}

TEST(BassHumanizerTest, NotesNearAKickMoveOntoIt)
{
    const std::vector<ArrangedBar> bars{{0, Meter::fourFour, {}, 0}, {1920, Meter::fourFour, {}, 1}};
    // 20 ms before the kick at 960 ticks a second is 19 ticks, inside the 29-tick window.
    const auto played = BassHumanizer::followDrums({{1901, 300, 36, 100}}, bars, drummerAt120({1920}));
    ASSERT_EQ(played.size(), 1u);
    // The note lands on the kick or up to 3 ticks after it. Had the hi-hat at 1900 drawn it, it
    // would have stayed about where it was.
    EXPECT_GE(played[0].tick, 1920);
    EXPECT_LE(played[0].tick, 1923);
    EXPECT_GE(played[0].velocity, 98);
    EXPECT_LE(played[0].velocity, 112);
    // 1880 is 40 ticks from the kick, outside the window, but 20 from the hi-hat, so staying
    // within 4 ticks of home shows that the hi-hat is ignored as well.
    const auto far = BassHumanizer::followDrums({{1880, 300, 36, 100}}, bars, drummerAt120({1920}));
    EXPECT_LE(std::llabs(far[0].tick - 1880), 4);
}

// The draws come from one running sequence, so adding, dropping or reordering a draw changes these
// numbers, and for later notes too.
TEST(BassHumanizerTest, EveryNoteTakesThreeDrawsOfTheBassistsDice)
{
    const std::vector<ArrangedBar> bars{{0, Meter::fourFour, {}, 0}};
    auto drummer = drummerAt120({});
    drummer.seed = 0;
    // Worked out apart from this code: timing, velocity and length draws of the seeded steps.
    EXPECT_EQ(BassHumanizer::followDrums({{240, 400, 36, 100}, {1200, 400, 36, 100}}, bars, drummer),
              (std::vector<NoteEvent>{{237, 384, 36, 96}, {1197, 403, 36, 96}}));
}

TEST(BassHumanizerTest, TheFourBarPhraseIsAccentedAtItsStartAndEasedAtItsEnd)
{
    std::vector<ArrangedBar> bars;
    for (std::int64_t bar = 0; bar < 5; ++bar) {
        bars.push_back({bar * 1920, Meter::fourFour, {}, bar});
    }
    auto drummer = drummerAt120({});
    drummer.seed = 0;
    // Each call plays a single note with a fresh start from seed 0, so the draws agree and a
    // difference in velocity comes from the note's place in the phrase.
    const auto velocityAt = [&](std::int64_t tick) {
        return BassHumanizer::followDrums({{tick, 100, 36, 100}}, bars, drummer).front().velocity;
    };
    EXPECT_EQ(velocityAt(2 * 1920 + 1680), 96);
    // The second half of beat 4 in the fourth bar is eased by 4, from 96 to 92; the same spot one
    // bar earlier is not.
    EXPECT_EQ(velocityAt(3 * 1920 + 1680), 92);
    EXPECT_EQ(velocityAt(3 * 1920 + 720), 96);
    EXPECT_EQ(velocityAt(2 * 1920 + 960), 96);
    // Bar index 4 opens the next phrase: its beat 3 still gains 4, while 240 ticks later the
    // accent is over.
    EXPECT_EQ(velocityAt(4 * 1920 + 960), 100);
    EXPECT_EQ(velocityAt(4 * 1920 + 1200), 96);
}

TEST(BassHumanizerTest, PlayedNotesLeaveAGapAndFollowTheDrummersSlots)
{
    const std::vector<ArrangedBar> bars{{0, Meter::fourFour, {}, 0}};
    const auto played = BassHumanizer::followDrums(
        {{0, 2000, 36, 100}, {480, 400, 38, 100}, {490, 400, 40, 100}}, bars, drummerAt120({}));
    ASSERT_EQ(played.size(), 3u);
    for (std::size_t k = 0; k + 1 < played.size(); ++k) {
        // A note ends at least 10 ticks before the next one starts, but keeps at least one tick of
        // length. The notes at 480 and 490 are so close that the second bound can apply.
        EXPECT_LE(played[k].tick + played[k].duration, std::max(played[k + 1].tick - 10, played[k].tick + 1));
    }
    auto drummer = drummerAt120({});
    // The drummer plays beat two 20 ticks late in every bar of the take; a 3/4 take does not
    // speak for 4/4 bars.
    std::vector<DrumPerformance::Note> late;
    for (std::int64_t bar = 0; bar < 8; ++bar) {
        late.push_back({bar * 1920 + 500, 38, DrumVoice::snare, 100});
    }
    drummer.performances = {DrumPerformance::fromNotes(480, Meter{3, 4, 3, 1}, 8, late, {}),
                            DrumPerformance::fromNotes(480, Meter::fourFour, 8, late, {})};
    const auto plain = BassHumanizer::followDrums({{480, 100, 36, 100}}, bars, drummerAt120({}));
    const auto grooved = BassHumanizer::followDrums({{480, 100, 36, 100}}, bars, drummer);
    // Both runs share a seed, so the random part cancels out. What remains is 14 of the drummer's
    // 20 ticks of lateness, seven tenths of it.
    EXPECT_EQ(grooved[0].tick - plain[0].tick, 14);
    EXPECT_EQ(BassHumanizer::followDrums({}, bars, drummer), std::vector<NoteEvent>{});
    // A tempo outside the session's range plays as the nearest tempo inside it.
    for (const auto& [tempo, playable] : {std::pair{0.0, 40.0}, {std::nan(""), 40.0}, {1e9, 300.0}}) {
        drummer.tempo = tempo;
        auto same = drummer;
        same.tempo = playable;
        EXPECT_EQ(BassHumanizer::followDrums({{480, 100, 36, 100}}, bars, drummer),
                  BassHumanizer::followDrums({{480, 100, 36, 100}}, bars, same));
    }
}

} // namespace
} // namespace qv
