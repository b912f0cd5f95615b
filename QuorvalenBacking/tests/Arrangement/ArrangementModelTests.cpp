/*
 * Checks the small value types that the arranger takes and gives back: which meters it accepts,
 * how enum texts are read, when errors, options and chord events count as equal, and how events
 * are sorted by tick. No case arranges a chart, so a failure here points at a type and not at the
 * arranging. The cases share no state and can run in any order.
 */
#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Core/EventOrder.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ArrangementModelTest, SupportedMetersIgnoreTheNumerator)
{
    // {9, 4, 4, 1} is accepted with the same third and fourth values as 4/4, so the leading 9
    // takes no part. The unit does: {6, 4, 6, 1} passes while {18, 8, 6, 1}, which ends in the
    // same two values, is refused.
    const struct {
        Meter meter;
        bool supported;
    } cases[] = {
        {{4, 4, 4, 1}, true},  {{3, 4, 3, 1}, true},    {{12, 8, 4, 1}, true}, {{6, 8, 2, 1}, true},
        {{5, 4, 5, 1}, true},  {{7, 8, 7, 2}, true},    {{2, 4, 2, 1}, true},  {{2, 2, 4, 1}, true},
        {{6, 4, 6, 1}, true},  {{3, 2, 6, 1}, true},    {{7, 4, 7, 1}, true},  {{9, 8, 3, 1}, true},
        {{5, 8, 5, 2}, false}, {{11, 8, 11, 2}, false}, {{3, 8, 1, 1}, false}, {{18, 8, 6, 1}, false},
        {{4, 2, 8, 1}, false}, {{9, 4, 4, 1}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BackingArrangement::supports(c.meter), c.supported) << c.meter.description();
    }
}

TEST(ArrangementModelTest, KeysPlayReadsOnlyItsOwnTexts)
{
    // Going from value to text and back must return the same value, so two plays that shared a
    // text would fail here.
    for (const KeysPlay play : allKeysPlays) {
        EXPECT_EQ(keysPlayFromRawValue(rawValue(play)), play);
    }
    EXPECT_EQ(keysPlayFromRawValue("sequence"), KeysPlay::sequence);
    // Matching is exact: a capitalised text or an empty one gives no value instead of falling back
    // to a default play.
    EXPECT_FALSE(keysPlayFromRawValue("Chords"));
    EXPECT_FALSE(keysPlayFromRawValue(""));
}

TEST(ArrangementModelTest, ErrorsCompareByKindAndWhatTheyCarry)
{
    using Error = BackingArrangement::ArrangementError;
    const Meter fiveEight{5, 8, 5, 2};
    EXPECT_EQ(Error::unsupportedMeter(fiveEight), Error::unsupportedMeter(fiveEight));
    // Same kind, different meter: equality has to look at the carried meter as well as the kind.
    EXPECT_NE(Error::unsupportedMeter(fiveEight), Error::unsupportedMeter(Meter::sevenEight));
    EXPECT_NE(Error::unsupportedMeter(fiveEight), Error::empty());
    EXPECT_EQ(Error::empty(), Error::empty());
    EXPECT_EQ(Error::tooLong(4000).cap(), 4000);
    EXPECT_NE(Error::tooLong(4000), Error::empty());
}

TEST(ArrangementModelTest, OptionsStartAsTheRenderServiceExpects)
{
    const BackingArrangement::Options options;
    EXPECT_FALSE(options.playVariant);
    EXPECT_TRUE(options.fillLibrary);
    EXPECT_FALSE(options.key);
    EXPECT_FALSE(options.brassScales);
    EXPECT_FALSE(options.guitarScales);
    EXPECT_TRUE(options.sectionTakes.empty());
    BackingArrangement::Options other = options;
    other.keysPlay = KeysPlay::arpeggio;
    EXPECT_NE(options, other);
    // Starting again from the defaults matters: with keysPlay still changed, the next inequality
    // would hold even if the comparison left out the nested sound settings.
    other = options;
    other.sound.keysBright = 0.5;
    EXPECT_NE(options, other);

    const Humanize standard = Humanize::standard();
    EXPECT_EQ(standard.strumSeconds, 0.003);
    EXPECT_EQ(standard.strumJitterSeconds, 0.001);
    EXPECT_EQ(standard.topVoiceBoost, 8);
    EXPECT_EQ(standard.innerVoiceCut, 4);
    EXPECT_EQ(standard.velocityJitter, 5);
    EXPECT_EQ(standard.followDrummer, 0.7);
    EXPECT_TRUE(standard.bassist);
}

TEST(ArrangementModelTest, ChordEventsCompareNoteByNote)
{
    const ChordEvent event{0, 480, {60, 64, 67}, 90, "C", {0, 2, 4}, {90, 86, 98}};
    ChordEvent other = event;
    other.velocities[1] = 87;
    EXPECT_NE(event, other);
    other = event;
    // The same three notes in another order make a different event, so the comparison must not
    // sort or treat the notes as a set.
    other.midi = {64, 60, 67};
    EXPECT_NE(event, other);
}

TEST(ArrangementModelTest, EventsAtOneTickKeepTheirWrittenOrder)
{
    // The pair at tick 0 is written with note 42 before 38, the pair at 480 with 36 before 42. A
    // sort that broke ties by note number, in either direction, would turn one of the pairs round;
    // only a stable sort keeps both.
    std::vector<DrumHit> hits{
        DrumHit::struck(480, 36, DrumVoice::kick, 100), DrumHit::struck(0, 42, DrumVoice::hatClosed, 100),
        DrumHit::struck(480, 42, DrumVoice::hatClosed, 100), DrumHit::struck(0, 38, DrumVoice::snare, 100)};
    sortByTick(hits);
    const std::vector<std::pair<std::int64_t, DrumVoice>> expected{{0, DrumVoice::hatClosed},
                                                                   {0, DrumVoice::snare},
                                                                   {480, DrumVoice::kick},
                                                                   {480, DrumVoice::hatClosed}};
    // The loop below indexes `expected` by the positions in `hits`, so a difference in size has to
    // end the test first.
    ASSERT_EQ(hits.size(), expected.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(std::pair(hits[i].tick, hits[i].voice), expected[i]) << i;
    }
    std::vector<NoteEvent> none;
    sortByTick(none);
    EXPECT_TRUE(none.empty());
}

} // namespace
} // namespace qv
