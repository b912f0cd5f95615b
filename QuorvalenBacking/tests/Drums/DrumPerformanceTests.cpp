/*
 * Reads drum performances from MIDI events and from ready-made notes, and checks how each hit gets
 * its voice, place and cut-off. DrumMap names the drum for a note number, and for hi-hats the
 * pedal controller then decides how open the sound is. Notes are sorted into the loop, an optional
 * ending after it, or counters for what was left out. Open hats finally get a choke tick from the
 * hat that follows, wrapping round the loop's end unless it plays once.
 */
#include "QuorvalenBacking/Drums/DrumMap.h"
#include "QuorvalenBacking/Drums/DrumPerformance.h"
#include "QuorvalenBacking/Midi/StandardMIDIFile.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Event = StandardMIDIFile::Event;

Event noteOn(std::int64_t tick, std::uint8_t note, std::uint8_t velocity = 100)
{
    return {tick, 0x99, note, velocity};
}

Event pedal(std::int64_t tick, std::uint8_t value)
{
    // 0xB9 is a control change on channel 10 and controller 4 is the foot pedal. Low values mean
    // an open hi-hat and 127 a closed one.
    return {tick, 0xB9, 4, value};
}

DrumPerformance read(std::vector<Event> events, std::int64_t bars = 1, bool ending = false)
{
    // Four beats a bar at 480 ticks make each bar 1920 ticks long.
    return DrumPerformance::fromMIDI(StandardMIDIFile{0, 480, std::move(events)}, bars, 4, ending);
}

TEST(DrumVoiceTest, NamesOpennessAndMap)
{
    for (const DrumVoice voice : allDrumVoices) {
        EXPECT_EQ(drumVoiceFromRawValue(rawValue(voice)), voice);
    }
    // Names are matched with their case.
    EXPECT_EQ(drumVoiceFromRawValue("Kick"), std::nullopt);
    // Openness runs from 0 for the pedal to 2 for a fully open hat; voices outside the hi-hat have
    // none.
    EXPECT_EQ(hatOpenness(DrumVoice::hatPedal), 0);
    EXPECT_EQ(hatOpenness(DrumVoice::hatOpen), 2);
    EXPECT_EQ(hatOpenness(DrumVoice::ride), std::nullopt);

    struct Case {
        std::uint8_t note;
        std::optional<DrumMap::Target> target;
    };
    // An empty Target is a mapped note whose voice is still open: 46 gets its voice from the
    // pedal, as the next test shows. That differs from nullopt, which means the note has no drum
    // at all.
    const Case cases[] = {
        {22, DrumMap::Target{}},
        {46, DrumMap::Target{}},
        {35, DrumMap::Target{DrumVoice::kick}},
        {37, DrumMap::Target{DrumVoice::crossStick}},
        {40, DrumMap::Target{DrumVoice::snare}},
        {58, DrumMap::Target{DrumVoice::tomFloor}},
        {44, DrumMap::Target{DrumVoice::hatPedal}},
        {47, DrumMap::Target{DrumVoice::tomMid}},
        {50, DrumMap::Target{DrumVoice::tomHigh}},
        {57, DrumMap::Target{DrumVoice::crash}},
        {59, DrumMap::Target{DrumVoice::ride}},
        {53, DrumMap::Target{DrumVoice::rideBell}},
        {39, std::nullopt},
        {54, std::nullopt},
        {21, std::nullopt},
        {60, std::nullopt},
        {127, std::nullopt},
    };
    for (const auto& [note, target] : cases) {
        EXPECT_EQ(DrumMap::target(note), target) << int(note);
    }
}

TEST(DrumPerformanceTest, PedalDecidesHowOpenTheHiHatSounds)
{
    struct Case {
        const char* name;
        std::vector<Event> events;
        DrumVoice voice;
    };
    // The pedal outranks the note number, so even 46 sounds closed without a believable open
    // position. A lone pedal event is not believed, nor is a first one followed by the next only
    // after 481 ticks, just over a beat; with a gap of 240 it counts. Values up to 43 are open, 44
    // to 85 half open, and 86 and above closed.
    const Case cases[] = {
        {"no pedal", {noteOn(120, 42)}, DrumVoice::hatClosed},
        {"lone open pedal", {pedal(0, 0), noteOn(120, 46)}, DrumVoice::hatClosed},
        {"open then closed", {pedal(0, 0), pedal(240, 127), noteOn(120, 46)}, DrumVoice::hatOpen},
        {"first pedal isolated", {pedal(0, 0), pedal(481, 127), noteOn(120, 46)}, DrumVoice::hatClosed},
        {"85 half open", {pedal(0, 127), pedal(60, 85), noteOn(120, 42)}, DrumVoice::hatSemi},
        {"86 closed", {pedal(0, 127), pedal(60, 86), noteOn(120, 42)}, DrumVoice::hatClosed},
        {"43 open", {pedal(0, 127), pedal(60, 43), noteOn(120, 42)}, DrumVoice::hatOpen},
        {"44 half open", {pedal(0, 127), pedal(60, 44), noteOn(120, 42)}, DrumVoice::hatSemi},
        {"equal ticks: later wins",
         {pedal(0, 127), pedal(60, 127), pedal(60, 0), noteOn(120, 42)},
         DrumVoice::hatOpen},
        {"pedal after the loop counts",
         {pedal(0, 127), noteOn(120, 42), pedal(300, 0)},
         DrumVoice::hatClosed},
    };
    for (const auto& [name, events, voice] : cases) {
        const DrumPerformance performance = read(events);
        ASSERT_EQ(performance.hits.size(), 1U) << name;
        EXPECT_EQ(performance.hits[0].voice, voice) << name;
        // A performance read from MIDI has a pedal record even when the file holds no pedal event.
        // One made from notes has none.
        EXPECT_TRUE(performance.pedal.has_value()) << name;
    }
}

TEST(DrumPerformanceTest, SortsNotesIntoLoopEndingAndCounts)
{
    const std::int64_t loop = 1920;
    // The release, the note-on with velocity 0 and the aftertouch are not strokes, so they neither
    // sound nor count.
    const std::vector<Event> events{noteOn(0, 36),     noteOn(10, 39),         {20, 0x89, 38, 0},
                                    noteOn(30, 38, 0), {40, 0xA9, 38, 50},     noteOn(loop, 49),
                                    noteOn(loop, 39),  noteOn(loop + 480, 38), noteOn(loop + 479, 38)};
    const DrumPerformance withEnding = read(events, 1, true);
    EXPECT_EQ(withEnding.hits, (std::vector<DrumHit>{DrumHit::struck(0, 36, DrumVoice::kick, 100)}));
    // Ending ticks count from the loop's end and the window is one beat long, so 479 is kept and
    // 480 is not.
    EXPECT_EQ(withEnding.ending, (std::vector<DrumHit>{DrumHit::struck(0, 49, DrumVoice::crash, 100),
                                                       DrumHit::struck(479, 38, DrumVoice::snare, 100)}));
    EXPECT_EQ(withEnding.unmapped, (std::map<std::uint8_t, std::int64_t>{{39, 1}}));
    // The two are the unmapped note at the loop's end and the snare at 480 past it. Note 39 is
    // tallied as unmapped just once, for the stroke inside the loop. With the ending off, the
    // crash and the snare at 479 join them, making 4.
    EXPECT_EQ(withEnding.beyondLoop, 2);
    EXPECT_EQ(withEnding.meter, Meter::fourFour);
    EXPECT_EQ(withEnding.loopTicks(), loop);

    const DrumPerformance withoutEnding = read(events, 1, false);
    EXPECT_TRUE(withoutEnding.ending.empty());
    EXPECT_EQ(withoutEnding.beyondLoop, 4);
    EXPECT_EQ(withoutEnding,
              (DrumPerformance{480, 4, 1, withEnding.hits, {}, 0, std::nullopt, Meter::fourFour, {}}))
        << "counts and pedal take no part in equality";
}

TEST(DrumPerformanceTest, OpenHatsRingUntilTheNextHatClosesThem)
{
    using V = DrumVoice;
    struct Case {
        const char* name;
        std::vector<std::pair<std::int64_t, V>> hats;
        bool oneShot;
        std::vector<std::optional<std::int64_t>> chokes;
    };
    const Case cases[] = {
        {"open, open, closed",
         {{0, V::hatOpen}, {240, V::hatOpen}, {480, V::hatClosed}},
         false,
         {std::nullopt, 480, std::nullopt}},
        {"semi stops only at closed or pedal",
         {{0, V::hatSemi}, {100, V::hatOpen}, {200, V::hatSemi}, {300, V::hatPedal}},
         false,
         {std::nullopt, 200, 300, std::nullopt}},
        {"wraps round the loop", {{0, V::hatClosed}, {1440, V::hatOpen}}, false, {std::nullopt, 1920}},
        {"rings out as a one-shot",
         {{0, V::hatClosed}, {1440, V::hatOpen}},
         true,
         {std::nullopt, std::nullopt}},
        {"a single hat is never choked", {{1440, V::hatOpen}}, false, {std::nullopt}},
    };
    // Just the next hat matters, and it cuts the ringing one if it is less open. In the first case
    // the second open hat does not cut the first, which then stays uncut although a closed hat
    // follows at 480. An open hat at 1440 is cut by the closed hat at 0 of the next pass, at 1920
    // + 0, but rings out when played once.
    for (const auto& [name, hats, oneShot, chokes] : cases) {
        std::vector<DrumHit> hits;
        for (const auto& [tick, voice] : hats) {
            hits.push_back(DrumHit::struck(tick, 42, voice, 90));
            // A kick on the same tick follows each hat, so hats have even indices and kicks odd
            // ones. The kicks must neither be choked nor be mistaken for the next hat.
            hits.push_back(DrumHit::struck(tick, 36, V::kick, 90));
        }
        DrumHit::applyHiHatChokes(hits, 1920, oneShot);
        for (std::size_t i = 0; i < chokes.size(); ++i) {
            EXPECT_EQ(hits[2 * i].chokeTick, chokes[i]) << name << " hat " << i;
            EXPECT_EQ(hits[2 * i + 1].chokeTick, std::nullopt) << name;
        }
    }
}

TEST(DrumPerformanceTest, GeneratedNotesAreSortedStablyAndChoked)
{
    const Meter sevenEight = Meter::sevenEight;
    const DrumPerformance performance = DrumPerformance::fromNotes(480, sevenEight, 2,
                                                                   {{1400, 46, DrumVoice::hatOpen, 90},
                                                                    {0, 42, DrumVoice::hatClosed, 80},
                                                                    {0, 36, DrumVoice::kick, 100}},
                                                                   {});
    EXPECT_EQ(performance.beatsPerBar, 7);
    // A beat in 7/8 is an eighth note, 240 ticks, so two bars are 3360.
    EXPECT_EQ(performance.loopTicks(), 2 * 7 * 240);
    ASSERT_EQ(performance.hits.size(), 3U);
    // Both hits are at tick 0 and keep the order they were given in, closed hat before kick. The
    // open hat at 1400 has no later hat, so it is cut by the closed one at the start of the next
    // pass, 3360.
    EXPECT_EQ(performance.hits[0].voice, DrumVoice::hatClosed);
    EXPECT_EQ(performance.hits[1].voice, DrumVoice::kick);
    EXPECT_EQ(performance.hits[2].chokeTick, 3360);
    EXPECT_FALSE(performance.pedal.has_value());
}

} // namespace
} // namespace qv
