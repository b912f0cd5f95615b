/*
 * Checks how brass events become timed notes with durations, velocities and ornaments.
 * PerformerBar supplies a small bar context, eventAt builds events, and performer makes a player
 * with the ornament amount at 0; the tests feed these to perform and inspect the notes. Early
 * tests pin exact ticks, and the last one measures ornament frequencies over thousands of bars.
 * Many results depend on an event's neighbours or on the bar's position in its group, so the tests
 * vary those one at a time.
 */
#include "QuorvalenBacking/Brass/BrassPerformer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

using Accent = BrassStroke::Accent;
using Texture = BrassEvent::Texture;

/// One 4/4 bar of C7 then a stretch without chord, at 480 ticks a pulse.
struct PerformerBar {
    ArrangedBar bar{};
    std::vector<ChordSegment> segments{{0, 1440, ChordTones::make("C7")}, {1440, 1920, std::nullopt}};

    // The chord lookup captures this, so the PerformerBar must outlive the context made from it.
    // The tests keep it as a local for that reason.
    BrassBarContext context(std::int64_t groupPosition = 0, std::int64_t barIndex = 0) const
    {
        return {bar,
                barIndex,
                groupPosition,
                SectionRole::chorus,
                false,
                480,
                1920,
                [](std::int64_t start, std::int64_t perPulse, double beat) {
                    // Beats map straight to ticks with no swing, which keeps expected values
                    // simple: beat 0.7 is tick 336.
                    return start + std::llround(beat * static_cast<double>(perPulse));
                },
                [this](std::int64_t tick) -> std::optional<std::size_t> {
                    for (std::size_t i = 0; i < segments.size(); ++i) {
                        // Segments include their start and exclude their end, so tick 1440 already
                        // belongs to the stretch without a chord and tick 1920 to no segment.
                        if (tick >= segments[i].start && tick < segments[i].end) {
                            return i;
                        }
                    }
                    return std::nullopt;
                },
                segments};
    }
};

BrassEvent eventAt(double beat, double length, Accent accent, Texture texture = Texture::hit,
                   BrassIntent intent = BrassIntent::groove)
{
    // The event carries no phrase start, phrase end or fall mark unless a test sets one, so
    // ornaments tied to those places have to be asked for.
    BrassEvent event;
    event.beat = beat;
    event.length = length;
    event.accent = accent;
    event.texture = texture;
    event.intent = intent;
    event.lead = 74;
    return event;
}

BrassPerformer performer(const BrassSchool& school, double tempo = 60,
                         BrassFormation formation = BrassFormation::section)
{
    return BrassPerformer::make(school, 480, tempo, 0, 1, formation);
}

TEST(BrassPerformerTest, DurationsByAccentAndIntent)
{
    BrassSchool school = BrassSchools::rock();
    // The expected durations below are worked out from this length, so a changed preset stops the
    // test here instead of failing case by case.
    ASSERT_EQ(school.shortLength, 0.3);
    const PerformerBar bar;
    // At 60 per minute and 480 ticks a beat the shortest note is 76 ticks.
    struct Case {
        BrassEvent event;
        std::int64_t duration;
    };
    // Held notes and pads last about 0.96 of their written length: 960 ticks become 921. A normal
    // hit lasts 0.3 beats, or 144 ticks, whatever its written half beat; an accent stretches that
    // by 1.25 to 180 and a calm intent by 1.35 to 194. A written 0.1 beats is only 48 ticks and is
    // raised to the 76 tick minimum.
    for (const Case& c : {
             Case{eventAt(0, 2, Accent::held, Texture::hit, BrassIntent::shout), 921},
             Case{eventAt(0, 2, Accent::normal, Texture::pad, BrassIntent::calm), 921},
             Case{eventAt(0, 0.5, Accent::normal), 144},
             Case{eventAt(0, 0.5, Accent::accent), 180},
             Case{eventAt(0, 0.5, Accent::normal, Texture::hit, BrassIntent::calm), 194},
             Case{eventAt(0, 0.1, Accent::normal), 76},
         }) {
        // A new performer for each case keeps earlier cases from influencing this one.
        BrassPerformer player = performer(school);
        const std::vector<BrassEvent> events{c.event};
        const std::vector<BrassNote> notes = player.perform(events, bar.context());
        ASSERT_FALSE(notes.empty());
        for (const BrassNote& note : notes) {
            EXPECT_EQ(note.duration, c.duration) << c.event.length << " " << static_cast<int>(c.event.accent);
        }
    }
}

TEST(BrassPerformerTest, EventsOutsideTheChordsTakeNoDraws)
{
    const PerformerBar bar;
    const std::vector<BrassEvent> alone{eventAt(1, 0.5, Accent::accent)};
    // Beat 3.25 is tick 1560, where there is no chord, and beat 4 is tick 1920, past the bar. They
    // are placed before the playable event on purpose: any random draw they used up would shift
    // the draws of the event after them.
    const std::vector<BrassEvent> withSkipped{
        eventAt(3.25, 0.5, Accent::accent), eventAt(4, 0.5, Accent::accent), eventAt(1, 0.5, Accent::accent)};
    BrassPerformer first = performer(BrassSchools::oakland());
    BrassPerformer second = performer(BrassSchools::oakland());
    const std::vector<BrassNote> expected = first.perform(alone, bar.context());
    std::vector<BrassNote> got = second.perform(withSkipped, bar.context());
    ASSERT_FALSE(expected.empty());
    // The skipped events' next ticks do not change the last event's timing or draws.
    EXPECT_EQ(got, expected);
}

TEST(BrassPerformerTest, OrnamentsStayOnTheirInstruments)
{
    const PerformerBar bar;
    // Ornaments are drawn at random, so the rules are checked for every school over 24 bars with
    // the ornament amount at 1, giving rare combinations a chance to appear.
    for (const BrassSchool& school : BrassSchools::all()) {
        for (std::int64_t barIndex = 0; barIndex < 24; ++barIndex) {
            // The last event is for trombones and starts at tick 1200, still inside the C7, so the
            // notes mix parts with and without a trumpet lead.
            std::vector<BrassEvent> events{eventAt(0, 0.5, Accent::accent), eventAt(0.5, 2, Accent::held),
                                           eventAt(2.5, 0.5, Accent::accent, Texture::trombones)};
            events[0].phraseEnd = true;
            events[1].phraseStart = events[1].phraseEnd = true;
            events[1].lead = 76;
            BrassPerformer player = BrassPerformer::make(school, 480, 120, 1, 1, BrassFormation::section);
            const std::vector<BrassNote> notes = player.perform(events, bar.context(3, barIndex));
            for (const BrassNote& note : notes) {
                if (note.instrument != BrassNote::Instrument::trumpet) {
                    EXPECT_FALSE(note.doit || note.shake || note.lead) << school.id;
                }
                if (note.instrument == BrassNote::Instrument::trombone
                    || note.instrument == BrassNote::Instrument::tuba) {
                    EXPECT_FALSE(note.mute) << school.id;
                }
                // MIDI velocities end at 127, and a note-on with velocity 0 counts as a note-off,
                // so loud and soft extremes must both stay inside 1 to 127.
                EXPECT_TRUE(note.velocity >= 1 && note.velocity <= 127);
            }
            // One lead note comes from each of the two hits; the trombone event adds none.
            EXPECT_EQ(std::ranges::count_if(notes, [](const BrassNote& n) { return n.lead; }), 2)
                << school.id;
            const bool tubaWanted = school.tubaHits;
            EXPECT_EQ(notes.front().tubaBelow.has_value(), tubaWanted) << school.id;
            if (tubaWanted) {
                // 36 is a C, the root of the C7 that sounds at the first event.
                EXPECT_EQ(notes.front().tubaBelow, 36);
            }
        }
    }
}

TEST(BrassPerformerTest, FourthBarOfAGroupIsLouder)
{
    const PerformerBar bar;
    const std::vector<BrassEvent> events{eventAt(0, 0.5, Accent::accent), eventAt(2, 0.5, Accent::normal)};
    BrassPerformer first = performer(BrassSchools::memphis());
    BrassPerformer fourth = performer(BrassSchools::memphis());
    // Both calls use bar index 5, so the position in the group is the only difference. Position
    // counts from 0, which makes 3 the fourth bar.
    const std::vector<BrassNote> soft = first.perform(events, bar.context(0, 5));
    const std::vector<BrassNote> loud = fourth.perform(events, bar.context(3, 5));
    ASSERT_EQ(soft.size(), loud.size());
    for (std::size_t i = 0; i < soft.size(); ++i) {
        // The ratio of the two bar factors is about 1.08, so a velocity of 93 should become about
        // 100.5. The tolerance of 1.01 allows for both velocities having been made whole numbers.
        // Ticks must match exactly, because the position changes loudness and not timing.
        EXPECT_NEAR(loud[i].velocity, soft[i].velocity * 1.005 / 0.93, 1.01);
        EXPECT_EQ(loud[i].tick, soft[i].tick);
    }
}

TEST(BrassPerformerTest, FallsAreShortenedOrDroppedBeforeTheNextEvent)
{
    const PerformerBar bar;
    BrassSchool school = BrassSchools::kansascity();
    // At 120 per minute a fall lasts 0.25 s, 240 ticks.
    struct Case {
        double nextBeat;
        std::optional<std::int64_t> duration;
    };
    // The held note wants 921 ticks plus 240 for the fall, ending at 1161. A next event at tick
    // 1200 leaves room for that. One at 720 cuts the note to 720 - 240 = 480. One at 336 would
    // leave just 96 ticks, so the fall is dropped.
    for (const Case& c : {Case{2.5, 921}, Case{1.5, 480}, Case{0.7, std::nullopt}}) {
        std::vector<BrassEvent> events{eventAt(0, 2, Accent::held),
                                       eventAt(c.nextBeat, 0.25, Accent::normal)};
        events[0].fallHere = true;
        BrassPerformer player = performer(school, 120);
        const std::vector<BrassNote> notes = player.perform(events, bar.context());
        ASSERT_FALSE(notes.empty());
        EXPECT_EQ(notes.front().fall.has_value(), c.duration.has_value()) << c.nextBeat;
        if (c.duration) {
            EXPECT_EQ(notes.front().fall, 0.25);
            EXPECT_EQ(notes.front().duration, *c.duration) << c.nextBeat;
        }
    }
}

// Over many bars each ornament comes at the odds its school and the ornament amount give:
// O = 2.5 × ornaments + 0.5 (× 1.33 for a lone trumpet); falls come twice as often in the
// fourth bar of a group and half as often again when shouted.
TEST(BrassPerformerTest, OrnamentOddsOverManyBars)
{
    // The four odds are set here so that the expected values do not move with the school's
    // presets.
    BrassSchool school = BrassSchools::rock();
    school.falls = 0.5;
    school.doits = 0.4;
    school.scoops = 0.3;
    school.shakes = 0.6;
    using Has = bool (*)(const BrassNote&);
    // These lambdas capture nothing, so they convert to plain function pointers and can sit in the
    // case table.
    const Has fall = [](const BrassNote& n) { return n.fall.has_value(); };
    const Has doit = [](const BrassNote& n) { return n.doit.has_value(); };
    const Has scoop = [](const BrassNote& n) { return n.scoop.has_value(); };
    const Has shake = [](const BrassNote& n) { return n.shake; };
    const Has rip = [](const BrassNote& n) { return n.rip; };
    BrassEvent endHeld = eventAt(0, 2, Accent::held);
    endHeld.phraseEnd = true;
    BrassEvent endShout = endHeld;
    endShout.intent = BrassIntent::shout;
    // Doits are tested on a short accented ending, while falls use the held one. The same short
    // event, being a groove, also serves as the case that must never rip.
    BrassEvent endShort = eventAt(0, 0.5, Accent::accent);
    endShort.phraseEnd = true;
    BrassEvent startHeld = eventAt(0, 2, Accent::held);
    startHeld.phraseStart = true;
    BrassEvent startCalm = startHeld;
    startCalm.intent = BrassIntent::calm;
    struct Case {
        const char* name;
        BrassEvent event;
        std::int64_t groupPosition;
        double ornaments;
        BrassFormation formation;
        Has has;
        double odds;
    };
    // With no ornaments O is 0.5, so falls at 0.5 give 0.25, doubled to 0.5 in the fourth bar and
    // raised to 0.375 when shouted. An amount of 0.2 makes O equal 1 and the fall odds 0.5. A calm
    // intent raises scoops by 1.3, from 0.15 to 0.195. Rips have no setting above; their 0.225
    // corresponds to 0.45 × O.
    const Case cases[] = {
        {"fall at a phrase end", endHeld, 0, 0, BrassFormation::section, fall, 0.25},
        {"fall in the fourth bar", endHeld, 3, 0, BrassFormation::section, fall, 0.5},
        {"shouted fall", endShout, 0, 0, BrassFormation::section, fall, 0.375},
        {"fall with more ornaments", endHeld, 0, 0.2, BrassFormation::section, fall, 0.5},
        {"fall for a lone trumpet", endHeld, 0, 0, BrassFormation::trumpet, fall, 0.3325},
        {"doit on a short accent", endShort, 0, 0, BrassFormation::section, doit, 0.2},
        {"scoop at a phrase start", startHeld, 0, 0, BrassFormation::section, scoop, 0.15},
        {"calm scoop", startCalm, 0, 0, BrassFormation::section, scoop, 0.195},
        {"shake on a long high note", eventAt(0, 2, Accent::held), 0, 0, BrassFormation::section, shake, 0.3},
        {"rip on a shouted accent", eventAt(0, 0.5, Accent::accent, Texture::hit, BrassIntent::shout), 0, 0,
         BrassFormation::section, rip, 0.225},
        {"no rip in a groove", endShort, 0, 0, BrassFormation::section, rip, 0},
    };
    const PerformerBar bar;
    constexpr int bars = 4000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One performer plays all the bars of a case, and the bar index moves on while the group
        // position stays fixed, so the fourth-bar factor applies either throughout or not at all.
        BrassPerformer player = BrassPerformer::make(school, 480, 120, c.ornaments, 1, c.formation);
        const std::vector<BrassEvent> events{c.event};
        int hits = 0;
        for (std::int64_t barIndex = 0; barIndex < bars; ++barIndex) {
            const std::vector<BrassNote> notes =
                player.perform(events, bar.context(c.groupPosition, barIndex));
            ASSERT_FALSE(notes.empty());
            // A bar counts once however many of its notes carry the ornament, because the odds are
            // per event and not per note.
            hits += std::ranges::any_of(notes, c.has) ? 1 : 0;
        }
        // The seed fixes every draw, so this never flickers; 4.5 standard errors leave the dice
        // room while catching an odds factor that is off by a tenth.
        const double error = std::sqrt(c.odds * (1 - c.odds) / bars);
        // For odds of 0.5 the standard error is about 0.0079, which allows a miss of about 0.036.
        // For odds of 0 the allowance is 0 as well, so a single rip in the groove case fails the
        // test.
        EXPECT_NEAR(static_cast<double>(hits) / bars, c.odds, 4.5 * error);
    }
}

} // namespace
} // namespace qv
