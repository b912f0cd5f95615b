/*
 * Checks the pass that changes the colour of finished brass notes. It can hand the bottom trumpet
 * of a sustained chord to a horn, and it adds a short tuba note where a note asks for one through
 * tubaBelow. The school, the formation and the surrounding notes decide whether either happens,
 * and the result comes back in time order.
 */
#include "QuorvalenBacking/Brass/BrassColorPass.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using I = BrassNote::Instrument;

BrassNote sustainedTrumpet(std::int64_t tick, int midi)
{
    BrassNote note;
    note.tick = tick;
    note.duration = 960;
    note.midi = midi;
    note.sustained = true;
    note.doit = 0.2;
    // The ornaments are set on purpose, so that the horn test can see them being removed.
    note.shake = note.lead = true;
    return note;
}

BrassSchool padSchool(bool hornPads)
{
    // A copy of a real school with only the pad switch changed, so other settings stay equal
    // between cases.
    BrassSchool school = BrassSchools::memphis();
    school.hornPads = hornPads;
    return school;
}

std::vector<I> instrumentsOf(const std::vector<BrassNote>& notes)
{
    std::vector<I> instruments;
    for (const BrassNote& note : notes) {
        instruments.push_back(note.instrument);
    }
    return instruments;
}

TEST(BrassColorPassTest, HornPads)
{
    // The starts are spread over 10 ticks and still count as one chord; 62 is the lowest note and
    // the one that may become a horn.
    const std::vector<BrassNote> chord{sustainedTrumpet(0, 62), sustainedTrumpet(10, 67),
                                       sustainedTrumpet(5, 72)};
    std::vector<BrassNote> low = chord;
    // At 48 the bottom note no longer goes to the horn, and no higher note takes its place.
    low[0].midi = 48;
    struct Case {
        const char* name;
        std::vector<BrassNote> notes;
        bool hornPads;
        BrassFormation formation;
        std::vector<I> expected;
    };
    // The first case is the only one that yields a horn. Each of the next three changes one
    // condition: bottom pitch, formation or school. The last has just two notes, 16 ticks apart.
    for (const Case& c : {
             Case{"chord", chord, true, BrassFormation::section, {I::horn, I::trumpet, I::trumpet}},
             Case{"low", low, true, BrassFormation::section, {I::trumpet, I::trumpet, I::trumpet}},
             Case{"duo", chord, true, BrassFormation::duo, {I::trumpet, I::trumpet, I::trumpet}},
             Case{"no pads", chord, false, BrassFormation::section, {I::trumpet, I::trumpet, I::trumpet}},
             Case{"alone",
                  {sustainedTrumpet(0, 62), sustainedTrumpet(16, 67)},
                  true,
                  BrassFormation::section,
                  {I::trumpet, I::trumpet}},
         }) {
        EXPECT_EQ(instrumentsOf(colorBrassNotes(c.notes, padSchool(c.hornPads), c.formation, 480)),
                  c.expected)
            << c.name;
    }
    const BrassNote horn = colorBrassNotes(chord, padSchool(true), BrassFormation::section, 480)[0];
    // The horn keeps the sustain but loses the trumpet's ornaments and the lead mark.
    EXPECT_FALSE(horn.doit || horn.shake || horn.lead || horn.tubaBelow);
    EXPECT_TRUE(horn.sustained);
}

TEST(BrassColorPassTest, TubaHits)
{
    struct Case {
        const char* name;
        int neighbour;
        std::int64_t duration;
        std::uint8_t velocity;
        // Empty when no tuba may be added.
        std::optional<BrassNote> tuba;
    };
    const auto tubaNote = [](std::int64_t duration, std::uint8_t velocity) {
        BrassNote note;
        note.tick = 480;
        note.duration = duration;
        note.midi = 36;
        note.velocity = velocity;
        note.instrument = I::tuba;
        return note;
    };
    // The tuba lasts at most 240 ticks, half a beat, and never longer than the note above it. It
    // plays at 0.92 of that note's velocity, 100 to 92 and 50 to 46, but not below 1. A neighbour
    // at 49 is a minor ninth above 36 and blocks it, while the octave 48 does not.
    for (const Case& c : {
             Case{"minor ninth above", 49, 960, 100, std::nullopt},
             Case{"octave above", 48, 960, 100, tubaNote(240, 92)},
             Case{"short", 48, 100, 1, tubaNote(100, 1)},
             Case{"one tick", 48, 1, 50, tubaNote(1, 46)},
         }) {
        BrassNote top;
        top.tick = 480;
        top.duration = c.duration;
        top.midi = 60;
        top.velocity = c.velocity;
        top.tubaBelow = 36;
        BrassNote neighbour;
        // Starts 10 ticks after the top note and is still checked against the tuba.
        neighbour.tick = 490;
        neighbour.midi = c.neighbour;
        neighbour.instrument = I::trombone;
        BrassNote earlier;
        earlier.tick = 0;
        // The earliest note is passed last, so the order checked below has to come from the pass
        // itself.
        const std::vector<BrassNote> coloured =
            colorBrassNotes({top, neighbour, earlier}, padSchool(false), BrassFormation::section, 480);
        ASSERT_EQ(coloured.size(), c.tuba ? 4U : 3U) << c.name;
        EXPECT_EQ(coloured[0], earlier) << c.name;
        // The note that asked for the tuba stays as it was, tubaBelow included, and precedes the
        // tuba on the shared tick 480.
        EXPECT_EQ(coloured[1], top) << c.name;
        if (c.tuba) {
            EXPECT_EQ(coloured[2], *c.tuba) << c.name;
            EXPECT_EQ(coloured[3], neighbour) << c.name;
        }
    }
}

} // namespace
} // namespace qv
