/*
 * Composes keys parts from small made-up songs and checks the events: where they fall, how long
 * they last and which notes they hold. keysSong() builds a complete request with one chord per
 * bar, and oneCellSong() narrows its school to a single cell so that the expected events can be
 * worked out by hand. The last test composes a part for every school and compares it, line by
 * line, with a stored reference.
 */
#include "QuorvalenBacking/Keys/KeysPartComposer.h"

#include "Keys/KeysHands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv {
namespace {

// Ticks per quarter note: an eighth is 240 ticks and a 4/4 bar 1920.
constexpr std::int64_t keysBeat = 480;

/// A song of one chord per bar in `meter`, every bar a chorus bar unless `places` says otherwise.
KeysPartRequest keysSong(const std::string& schoolId, const std::vector<std::string>& chords,
                         Meter meter = Meter::fourFour)
{
    KeysPartRequest request;
    // The id must name a known school, as the result is dereferenced unchecked.
    request.school = *KeysSchools::school(schoolId);
    const std::int64_t barTicks = keysBeat * meter.pulses;
    for (std::size_t i = 0; i < chords.size(); ++i) {
        ArrangedBar bar;
        bar.start = static_cast<std::int64_t>(i) * barTicks;
        bar.meter = meter;
        bar.chords = {{0, chords[i]}};
        request.bars.push_back(bar);
        // playedBars, phraseEnds and places run parallel to bars, one entry per bar. Every fourth
        // bar ends a phrase, and a section place is set only in 4/4.
        request.playedBars.emplace_back();
        request.phraseEnds.push_back(i % 4 == 3);
        request.places.push_back(meter == Meter::fourFour ? std::optional(
                                     SectionPlace{SectionRole::chorus, static_cast<std::int64_t>(i)})
                                                          : std::nullopt);
    }
    request.ticksPerBeat = keysBeat;
    request.endTick = static_cast<std::int64_t>(chords.size()) * barTicks;
    // The chords and the bar length are captured by copy, so the request can outlive the arguments
    // of this function. Beyond the last bar there is no chord.
    request.chordAt = [chords, barTicks](std::int64_t tick) -> std::optional<ChordTones> {
        const auto index = static_cast<std::size_t>(tick / barTicks);
        return index < chords.size() ? ChordTones::make(chords[index]) : std::nullopt;
    };
    // Each bar line counts as a change, even between equal chords: from tick 500 in 4/4 the next
    // one is 1920. The end is copied here, so endTick has to be set first and a later change to it
    // would not reach this function.
    request.nextChordChange = [barTicks, end = request.endTick](std::int64_t tick) {
        return std::min(end, (tick / barTicks + 1) * barTicks);
    };
    return request;
}

const std::vector<std::string> keysChart{"C7", "F7", "C7",  "C7", "F7", "F7",
                                         "C7", "A7", "Dm7", "G7", "C7", "G7"};

TEST(KeysPartComposerTest, OnlyFourFourBarsThatDoNotStop)
{
    EXPECT_TRUE(composeKeysPart(keysSong("ballad", {"C", "F", "G"}, Meter::threeFour)).empty());
    KeysPartRequest request = keysSong("ballad", {"C", "F", "G", "C"});
    // Bar 1 covers ticks 1920 to 3839 and must stay silent; the fill in bar 2 does not silence the
    // keys.
    request.playedBars[1].hit = BarHit::stop;
    request.playedBars[2].hit = BarHit::fill;
    const auto events = composeKeysPart(request);
    for (const ChordEvent& event : events) {
        EXPECT_FALSE(event.tick >= 4 * keysBeat && event.tick < 8 * keysBeat) << event.tick;
    }
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const ChordEvent& e) {
        return e.tick >= 8 * keysBeat && e.tick < 12 * keysBeat;
    }));
}

TEST(KeysPartComposerTest, TheLastBarPlaysTheEndingCell)
{
    const auto events = composeKeysPart(keysSong("ballad", {"C", "F", "G", "C"}));
    std::vector<ChordEvent> last;
    std::copy_if(events.begin(), events.end(), std::back_inserter(last),
                 [](const ChordEvent& e) { return e.tick >= 12 * keysBeat; });
    ASSERT_EQ(last.size(), 2U); // "X-------/B-------": one chord, one bass note
    for (const ChordEvent& event : last) {
        // Four beats at 96 percent are 1843 ticks, so a note from 5760 ends at 7603, before the
        // song's end at 7680.
        EXPECT_EQ(event.duration, static_cast<std::int64_t>(4 * 0.96 * keysBeat));
        EXPECT_LE(event.tick + event.duration, 16 * keysBeat);
    }
}

TEST(KeysPartComposerTest, SwingMovesOffBeatEighthsOnly)
{
    KeysPartRequest request = keysSong("newyork", {"Dm7", "G7", "Cmaj7", "Cmaj7"});
    request.swing = 0.66;
    for (const ChordEvent& event : composeKeysPart(request)) {
        // With a swing of 0.66 the off-beat eighth moves from 240 to 317 ticks into the beat;
        // notes on the beat stay.
        const std::int64_t inBeat = event.tick % keysBeat;
        EXPECT_TRUE(inBeat == 0 || inBeat == static_cast<std::int64_t>(std::round(0.66 * keysBeat)))
            << event.tick;
    }
}

TEST(KeysPartComposerTest, BoogieWalksTheChordAndChordsNeverOverlapAnotherChord)
{
    const auto events = composeKeysPart(keysSong("chicago", {"C7", "C7", "F7", "Cmaj7", "C7"}));
    std::vector<int> walk;
    for (const ChordEvent& event : events) {
        // Single notes below middle C in the first bar are taken as the bass, counted in semitones
        // from the C at 48: root, third, fifth, sixth, flat seventh and back down.
        if (event.tick < 4 * keysBeat && event.midi.size() == 1 && event.midi[0] < 60) {
            walk.push_back(event.midi[0] - 48);
        }
    }
    EXPECT_EQ(walk, (std::vector<int>{0, 4, 7, 9, 10, 9, 7, 4}));
    for (std::size_t i = 0; i < events.size(); ++i) {
        for (std::size_t j = i + 1; j < events.size(); ++j) {
            if (events[j].symbol != events[i].symbol) {
                // A chord must end by the time the next different one starts, but keeps at least
                // one tick when both start together. The break leaves out the later ones, since
                // the events are in order of time, which is checked below.
                EXPECT_LE(events[i].tick + events[i].duration, std::max(events[j].tick, events[i].tick + 1));
                break;
            }
        }
        EXPECT_GE(events[i].velocity, 1);
        EXPECT_LE(events[i].velocity, 127);
    }
    EXPECT_TRUE(std::is_sorted(events.begin(), events.end(),
                               [](const ChordEvent& a, const ChordEvent& b) { return a.tick < b.tick; }));
}

/// The song with a school whose every bar plays `cell`, with no turn or ending cell.
KeysPartRequest oneCellSong(const std::vector<std::string>& chords, const std::string& cell,
                            KeysSchool::Voicing voicing = KeysSchool::Voicing::close)
{
    KeysPartRequest request = keysSong("ballad", chords);
    // Replacing the chorus cells is enough because keysSong puts every 4/4 bar in a chorus. The
    // turn and ending cells have to go, or they could take the place of the cell under test.
    request.school.chorus = {cell};
    request.school.turn.clear();
    request.school.ending.clear();
    request.school.voicing = voicing;
    return request;
}

TEST(KeysPartComposerTest, GraceSlidesIntoAMajorThirdOnly)
{
    const auto major = composeKeysPart(oneCellSong({"C"}, "g......."));
    ASSERT_EQ(major.size(), 2U);
    EXPECT_EQ(major[0].tick, 0);
    EXPECT_EQ(major[0].duration, keysBeat / 10);
    ASSERT_EQ(major[0].midi.size(), 1U);
    // The grace note lies a semitone below E, the major third of C. It lasts 48 ticks and the
    // chord enters at tick 40, so the two overlap by 8.
    EXPECT_EQ((major[0].midi[0] + 1) % 12, 4);
    EXPECT_EQ(major[1].tick, keysBeat / 12);
    EXPECT_NE(std::find(major[1].midi.begin(), major[1].midi.end(), major[0].midi[0] + 1),
              major[1].midi.end());
    const auto minor = composeKeysPart(oneCellSong({"Cm"}, "g......."));
    // A minor third gets no slide, and the three notes sound on the beat at once.
    ASSERT_EQ(minor.size(), 1U);
    EXPECT_EQ(minor[0].tick, 0);
    EXPECT_EQ(minor[0].midi.size(), 3U);
}

TEST(KeysPartComposerTest, TwoBarCellsPlayTheirHalvesOnEvenAndOddBars)
{
    // Even bars play the first half, the bass held past four beats cut at four; odd bars play
    // the short chord that opens the second half.
    const auto events = composeKeysPart(oneCellSong({"C", "C", "C"}, "X-------|x......./B---------|......"));
    ASSERT_EQ(events.size(), 5U);
    const auto held = static_cast<std::int64_t>(4 * 0.96 * keysBeat);
    // Events 0 and 1 are chord and bass of bar 0, event 2 is the lone chord of bar 1, and 3 and 4
    // belong to bar 2.
    for (const std::size_t even : {0U, 1U, 3U, 4U}) {
        EXPECT_EQ(events[even].duration, held) << even;
        EXPECT_EQ(events[even].tick % (4 * keysBeat), 0) << even;
    }
    EXPECT_EQ(events[2].tick, 4 * keysBeat);
    // An eighth held for 85 percent of its length: 204 ticks.
    EXPECT_EQ(events[2].duration, static_cast<std::int64_t>(0.5 * 0.85 * keysBeat));
}

TEST(KeysPartComposerTest, RootlessWithoutAThirdVoicesClose)
{
    // A power chord has no third; a flat or sharp fifth is not the rootless voicing's either.
    const std::vector<std::string> chords{"C5", "Cm7b5", "C7#5"};
    EXPECT_EQ(composeKeysPart(oneCellSong(chords, "X-------", KeysSchool::Voicing::rootless)),
              composeKeysPart(oneCellSong(chords, "X-------")));
    // With a third the rootless voicing leaves the root out.
    const auto rootless = composeKeysPart(oneCellSong({"C7"}, "X-------", KeysSchool::Voicing::rootless));
    ASSERT_EQ(rootless.size(), 1U);
    for (const int note : rootless[0].midi) {
        // C is pitch class 0, so this test for the root fits only a chord on C.
        EXPECT_NE(note % 12, 0) << note;
    }
}

TEST(KeysPartComposerTest, DoublingRefusesOnlyAnOctaveThatRubs)
{
    // Every rotation of these thirteenths with a sharp ninth rubs, so the voicing comes from the
    // lead voicer and holds a semitone of its own; the octave below the top is still added when
    // it sits next to no note a semitone away.
    const KeysSchool gospel = *KeysSchools::school(std::string("gospel"));
    const struct {
        const char* symbol;
        int previous;
        std::vector<int> voicing;
    } cases[] = {
        {"A13#9", 72, {61, 66, 67, 72, 73}},
        {"C13#9", 69, {58, 63, 64, 69, 70}},
        {"F13#9", 67, {63, 68, 69, 74}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeysHands::rightVoicing(gospel, *ChordTones::make(c.symbol), std::nullopt, {c.previous}),
                  c.voicing)
            << c.symbol;
    }
}

// Every school writes, over one fixture chart, the part it wrote when the reference was made.
// To remake it, run with QV_WRITE_REFERENCE_KEYS=1.
TEST(KeysPartComposerTest, EverySchoolMatchesItsReference)
{
    std::ostringstream made;
    for (const KeysSchool& school : KeysSchools::all()) {
        KeysPartRequest request = keysSong(school.id, keysChart);
        // A fixed take and seed make the parts repeatable, without which no stored reference could
        // match.
        request.keysTake = 1;
        request.songSeed = 12345;
        request.swing = 0.6;
        // Bars 4 and 5 become a verse, bar 8 a bridge and bar 7 leads into it, so one chart
        // reaches the cells of several sections. The places can be dereferenced because the song
        // is in 4/4.
        request.places[4]->role = SectionRole::verse;
        request.places[5]->role = SectionRole::verse;
        request.places[8]->role = SectionRole::bridge;
        request.places[7]->leadsOn = true;
        const auto events = composeKeysPart(request);
        EXPECT_FALSE(events.empty()) << school.id;
        made << "# " << school.id << '\n';
        for (const ChordEvent& event : events) {
            // The cast makes the velocity print as a number even if its type is a character type.
            made << event.tick << ' ' << event.duration << ' ' << int(event.velocity) << ' ' << event.symbol;
            for (const int note : event.midi) {
                EXPECT_GE(note, 36) << school.id;
                EXPECT_LE(note, 96) << school.id;
                made << ' ' << note;
            }
            made << '\n';
        }
    }
    const std::filesystem::path path = std::filesystem::path(QV_TEST_DATA_DIR) / "keys" / "keys-parts.txt";
    if (std::getenv("QV_WRITE_REFERENCE_KEYS") != nullptr) {
        // The stream is a temporary, so the file is complete once this statement ends. Skipping
        // afterwards keeps a run that rewrites the reference from passing as a comparison.
        std::ofstream(path) << made.str();
        GTEST_SKIP() << "reference written";
    }
    std::ifstream in(path);
    ASSERT_TRUE(in.is_open()) << path;
    std::ostringstream reference;
    reference << in.rdbuf();
    std::istringstream expectedLines(reference.str()), madeLines(made.str());
    for (std::string expected, actual; std::getline(expectedLines, expected);) {
        ASSERT_TRUE(std::getline(madeLines, actual)) << "missing after: " << expected;
        // The first differing line ends the test, as later ones would mostly repeat the same
        // shift.
        ASSERT_EQ(actual, expected);
    }
    // The loop walks the reference only, so extra lines at the end of the new parts show up just
    // in the size.
    EXPECT_EQ(made.str().size(), reference.str().size());
}

} // namespace
} // namespace qv
