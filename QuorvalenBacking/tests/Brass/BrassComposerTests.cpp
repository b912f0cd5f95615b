/*
 * Tests the brass composer both as a whole, through BrassComposer::compose, and from inside, by
 * building a BrassComposition and calling its section writers on single bars. A composition works
 * out its hook and chorus numbers when built, then carries state from bar to bar: the dice, recent
 * answers, hook notes left for the next bar and a cached riff. The order in which a test writes
 * its bars therefore matters. Requests come from small charts whose section places are overwritten
 * to get the wanted form.
 */
#include "QuorvalenBacking/Brass/BrassComposition.h"

#include "Brass/BrassSong.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

using test::BackingChart;

BackingChart brassChartOf(const std::vector<std::string>& chords, Meter meter = Meter::fourFour)
{
    BackingChart chart;
    for (const std::string& chord : chords) {
        chart.addBar({{0, chord}}, meter);
    }
    return chart;
}

TEST(BrassComposerTest, OddMetersGetPadsOnly)
{
    const BackingChart chart = brassChartOf({"C", "F", "G7", "C", "Am", "Dm", "G", "C"}, Meter::threeFour);
    for (const BrassSchool& school : BrassSchools::all()) {
        BrassComposeRequest request = test::brassRequest(chart, school);
        // Even full activity must not bring in anything but pads here.
        request.activity = 1.0;
        const std::vector<BrassNote> notes = BrassComposer::compose(request);
        ASSERT_FALSE(notes.empty()) << school.id;
        for (const BrassNote& note : notes) {
            EXPECT_TRUE(note.swell && note.sustained) << school.id << " at " << note.tick;
            // A 3/4 bar has 1440 ticks. Taking the smaller distance lets a note come slightly
            // early: one at 1430 is 10 ticks from the next barline, not 1430 from the last.
            const std::int64_t intoBar = note.tick % 1440;
            EXPECT_LE(std::min(intoBar, 1440 - intoBar), 40) << school.id << " at " << note.tick;
        }
    }
}

TEST(BrassComposerTest, CompositionMemory)
{
    // No chorus: the hook comes from every bar's chords; no chorus numbers.
    const BackingChart chart = brassChartOf({"C", "F", "G7", "C"});
    BrassComposeRequest request = test::brassRequest(chart, BrassSchools::oakland());
    for (SectionPlace& place : request.places) {
        place.role = SectionRole::verse;
    }
    const BrassComposition verses(request);
    EXPECT_TRUE(verses.hook.has_value());
    EXPECT_TRUE(verses.chorusIndex.empty());
    // -1 stands for a song without choruses; chorus numbers start at 0.
    EXPECT_EQ(verses.lastChorus, -1);

    BackingChart twoChoruses = brassChartOf({"C", "F", "G7", "C", "C", "F", "G7", "C"});
    BrassComposeRequest choruses = test::brassRequest(twoChoruses, BrassSchools::memphis());
    for (std::size_t i = 0; i < choruses.places.size(); ++i) {
        // The bar count falls back to 0 at bar 4, which makes bars 4 to 7 a second chorus, number
        // 1.
        choruses.places[i] = {SectionRole::chorus, static_cast<std::int64_t>(i % 4)};
    }
    const BrassComposition song(choruses);
    EXPECT_EQ(song.lastChorus, 1);
    EXPECT_EQ(song.chorusIndex.at(5), 1);
    ASSERT_TRUE(song.makeBar(5));
    EXPECT_TRUE(song.isFinalChorus(*song.makeBar(5)));
    EXPECT_FALSE(song.isFinalChorus(*song.makeBar(1)));

    // A 7/8 bar: pulse is half a beat, never four-four; stop bars and bars past the form play nothing.
    BackingChart odd = brassChartOf({"C", "F"}, Meter::sevenEight);
    odd.addBar({{0, "G"}});
    odd.played[1].hit = BarHit::stop;
    BrassComposeRequest oddRequest = test::brassRequest(odd, BrassSchools::rock());
    // The third bar loses its place, so makeBar(2) has nothing to describe although the chart has
    // that bar.
    oddRequest.places.resize(2);
    const BrassComposition oddSong(oddRequest);
    const std::optional<BrassComposition::Bar> seven = oddSong.makeBar(0);
    ASSERT_TRUE(seven);
    // An eighth-note pulse is 480 / 2 = 240 ticks.
    EXPECT_EQ(seven->pulse, 240);
    EXPECT_FALSE(seven->fourFour);
    // An empty result tells the caller to skip the bar, so makeBar must be checked before it is
    // dereferenced wherever stops or short forms can occur.
    EXPECT_FALSE(oddSong.makeBar(1));
    EXPECT_FALSE(oddSong.makeBar(2));
}

TEST(BrassComposerTest, SectionWriterRules)
{
    const BackingChart chart = brassChartOf({"C7", "F7", "C7", "G7", "C7", "F7", "C7", "G7"});
    BrassComposeRequest request = test::brassRequest(chart, BrassSchools::oakland());
    for (std::size_t i = 0; i < request.places.size(); ++i) {
        // The bar count runs through to 7 without a restart, so this is a single eight-bar chorus.
        request.places[i] = {SectionRole::chorus, static_cast<std::int64_t>(i)};
    }

    // A quiet verse bar writes nothing and draws nothing.
    request.activity = 0.2;
    BrassComposition quiet(request);
    BrassComposition::Bar bar = *quiet.makeBar(2);
    // Only this copy of the bar becomes a verse; the request's places still say chorus.
    bar.spot.role = SectionRole::verse;
    // The dice are copied before and after the call, and one draw from each copy is compared.
    // Equal draws mean the silent bar used none, so it does not shift the choices made for later
    // bars.
    const BrassDice before = quiet.dice;
    EXPECT_TRUE(quiet.verse(bar).empty());
    BrassDice after = quiet.dice;
    BrassDice untouched = before;
    EXPECT_EQ(after.next(), untouched.next());

    // Punctuation choruses: odd bars silent, even ones at most three strokes.
    request.activity = 0.6;
    request.level = BrassLevel::punctuation;
    BrassComposition punctuation(request);
    for (std::size_t i = 0; i < 8; ++i) {
        const std::vector<BrassEvent> events = punctuation.chorus(*punctuation.makeBar(i));
        if (i % 2 == 1) {
            EXPECT_TRUE(events.empty()) << i;
        } else {
            EXPECT_LE(events.size(), 3U) << i;
            // The even bars all hold C7, so the root compared here is 0. An event without a lead
            // also reads as 0 and fails.
            for (const BrassEvent& event : events) {
                EXPECT_EQ(event.texture, BrassEvent::Texture::hit);
                // Hit leads never sit on the root.
                EXPECT_NE(event.lead.value_or(0) % 12, i % 4 == 1 ? 5 : i % 4 == 3 ? 7 : 0) << i;
            }
        }
    }

    // Stabs remember only the last two answer kinds and never repeat them.
    request.level = BrassLevel::riffs;
    BrassComposition stabbing(request);
    for (std::size_t i = 0; i < 6; ++i) {
        // Copied before the call because stabs changes the list.
        const std::vector<BrassMotif::Answer> recent = stabbing.recentAnswers;
        stabbing.stabs(*stabbing.makeBar(i), 0.85);
        ASSERT_LE(stabbing.recentAnswers.size(), 2U);
        // The last entry is the answer just chosen. If a call added nothing, the old last entry
        // would be found in the copy and the check would fail.
        EXPECT_EQ(std::ranges::count(recent, stabbing.recentAnswers.back()), 0);
    }
}

TEST(BrassComposerTest, HooksCarryOverIntoTheNextBar)
{
    const BackingChart chart = brassChartOf({"C7", "F7", "C7", "G7"});
    BrassComposeRequest request = test::brassRequest(chart, BrassSchools::losangeles());
    for (std::size_t i = 0; i < request.places.size(); ++i) {
        request.places[i] = {SectionRole::chorus, static_cast<std::int64_t>(i)};
    }
    request.activity = 0.6;
    BrassComposition song(request);
    ASSERT_TRUE(song.hook);
    // Bar 0 has to be written first: this call is what leaves the hook's remaining notes for bar
    // 1.
    const std::vector<BrassEvent> first = song.chorus(*song.makeBar(0));
    ASSERT_TRUE(song.pendingHook.contains(1));
    for (const BrassEvent& event : first) {
        // Beats count from the start of the bar, so 4 would already belong to the next one.
        EXPECT_LT(event.beat, 4);
    }
    // Taken by value before bar 1 is written, so the comparison does not depend on what that call
    // does to the stored entry.
    const std::vector<BrassEvent> pending = song.pendingHook.at(1);
    const std::vector<BrassEvent> second = song.chorus(*song.makeBar(1));
    // This must hold before std::equal runs, since it reads as many events from second as pending
    // has.
    ASSERT_GE(second.size(), pending.size());
    EXPECT_TRUE(std::equal(pending.begin(), pending.end(), second.begin()));
}

TEST(BrassComposerTest, RiffSchoolsReplayTheirHookUntilTheFinalChorus)
{
    // Two four-bar choruses over the same chords: the second is the final one.
    const BackingChart chart = brassChartOf({"C7", "F7", "C7", "G7", "C7", "F7", "C7", "G7"});
    BrassComposeRequest request = test::brassRequest(chart, BrassSchools::mambo());
    for (std::size_t i = 0; i < request.places.size(); ++i) {
        // Two choruses of four bars: bars 0 and 2 belong to the first, bar 4 opens the final one.
        request.places[i] = {SectionRole::chorus, static_cast<std::int64_t>(i % 4)};
    }
    request.activity = 0.6;
    BrassComposition song(request);
    ASSERT_TRUE(song.hook);

    const std::vector<BrassEvent> first = song.chorus(*song.makeBar(0));
    ASSERT_FALSE(first.empty());
    // Writing bar 0 fills the cache that bar 2 replays. Events are placed by beat within their
    // bar, which is why two different bars can compare equal.
    ASSERT_TRUE(song.riffCache);
    for (const BrassEvent& event : first) {
        EXPECT_EQ(event.texture, BrassEvent::Texture::line);
        EXPECT_EQ(event.force, 1.0);
    }
    // The next even hook bar plays the riff again, over the same chord unchanged.
    EXPECT_EQ(song.chorus(*song.makeBar(2)), first);

    // The final chorus renders the hook afresh, voiced as a block and louder.
    const std::vector<BrassEvent> last = song.chorus(*song.makeBar(4));
    ASSERT_FALSE(last.empty());
    for (const BrassEvent& event : last) {
        EXPECT_EQ(event.texture, BrassEvent::Texture::harmonized);
        // Compared with 1.0 in the earlier chorus.
        EXPECT_EQ(event.force, 1.1);
    }
}

TEST(BrassComposerTest, BridgesPlaySoliOrPads)
{
    const BackingChart chart = brassChartOf({"C7", "F7", "C7", "G7"});
    using Texture = BrassEvent::Texture;
    struct Case {
        const char* name;
        BrassSchool school;
        BrassLevel level;
        std::int64_t sectionBar;
        Texture texture;
    };
    // Mambo plays its soli as a line, harmonized at the melodic level, and lets the trumpets
    // answer in the section's second bar. At the punctuation level it falls back to pads, as
    // memphis does at the riffs level.
    for (const Case& c : {
             Case{"soli", BrassSchools::mambo(), BrassLevel::riffs, 0, Texture::line},
             Case{"melodic soli", BrassSchools::mambo(), BrassLevel::melodic, 0, Texture::harmonized},
             Case{"trumpets answer", BrassSchools::mambo(), BrassLevel::riffs, 1, Texture::trumpets},
             Case{"punctuation", BrassSchools::mambo(), BrassLevel::punctuation, 0, Texture::pad},
             Case{"no soli", BrassSchools::memphis(), BrassLevel::riffs, 0, Texture::pad},
         }) {
        BrassComposeRequest request = test::brassRequest(chart, c.school);
        request.level = c.level;
        request.activity = 0.6;
        for (SectionPlace& place : request.places) {
            // Every bar gets the same position in the section, so writing chart bar 1 below tests
            // the case's sectionBar and not the place in the chart.
            place = {SectionRole::bridge, c.sectionBar};
        }
        BrassComposition song(request);
        const std::vector<BrassEvent> events = song.bridge(*song.makeBar(1));
        ASSERT_FALSE(events.empty()) << c.name;
        for (const BrassEvent& event : events) {
            EXPECT_EQ(event.texture, c.texture) << c.name;
        }
    }
}

TEST(BrassComposerTest, SameSongSameNotes)
{
    const BackingChart chart = test::fixtureBackingChart();
    for (const BrassSchool& school : BrassSchools::all()) {
        BrassComposeRequest request = test::brassRequest(chart, school);
        request.activity = 0.8;
        // Two runs on one request must agree, so no state or randomness may leak from one call
        // into the next.
        EXPECT_EQ(BrassComposer::compose(request), BrassComposer::compose(request)) << school.id;
        BrassComposeRequest other = request;
        // The take feeds the random choices: another number has to change the notes in every
        // school, with all else equal.
        other.take = 2;
        EXPECT_NE(BrassComposer::compose(request), BrassComposer::compose(other)) << school.id;
    }
}

} // namespace
} // namespace qv
