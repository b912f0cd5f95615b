/*
 * Checks how muted notes with a doubtful pitch are settled from the tracker's reading, the open
 * strings and the pitched notes around them. A reading that fits a string's harmonic turns the
 * note into a pitched one with a position; otherwise a pitch far from the neighbours is replaced
 * by a neighbour's and the note stays muted. Placements are made before borrowings, so a freshly
 * placed note can serve as a neighbour. Each change leaves a decision with its time and a verdict
 * text.
 */
#include "QuorvalenAudio/Transcription/GhostString.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using TakeTracker::Frame;

// Open strings from low to high. Positions count strings from 0, so string 1, fret 7 is 33 + 7 =
// 40.
const std::vector<std::int64_t> fourStrings{28, 33, 38, 43};

// The 14 cents and the 0.7 velocity are there to be traced: a changed pitch resets the cents to 0,
// while the velocity must survive.
TranscribedNote played(std::int64_t midi, double onset, bool muted = false)
{
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.midiNote = midi;
    fields.cents = 14;
    fields.onset = onset;
    fields.duration = 0.3;
    fields.velocity = 0.7f;
    fields.isMuted = muted;
    return TranscribedNote(fields);
}

// Two seconds of unclear frames, with clear frames reading `midi` 30 to 140 ms after 1.0 s.
std::vector<Frame> profileReading(std::optional<double> midi)
{
    std::vector<Frame> frames(200);
    for (std::size_t k = 0; k < frames.size(); ++k)
        frames[k] = {0.01 * static_cast<double>(k), -20, std::nullopt, 0, 0, 0};
    // Without a reading the loop does not run, and the frames keep a clarity of 0 and no pitch.
    for (std::size_t k = 103; k < 115 && midi; ++k) {
        frames[k].midi = *midi;
        frames[k].clarity = 0.7f;
    }
    return frames;
}

TEST(GhostStringTest, PlacesTappedHarmonicsAndLowersNotesOutOfTheHand)
{
    struct Case {
        const char* what;
        std::vector<TranscribedNote> notes; // the muted note sits at 1.0 s
        std::optional<double> reading;
        std::int64_t midi;
        bool muted;
        std::optional<TabPosition> position;
        std::vector<std::string> verdicts;
    };
    // A third harmonic sounds 19.02 semitones above the open string, so 52.02 fits string 33, and
    // touching it at fret 7 gives 40. The reading is 9 semitones above the neighbour 43, but just
    // 6 above 46, which is too close. 53.5 fits no string. As for the hand, 64 is 19 above 45 and
    // gets replaced, while 56 is 11 above and stays.
    const Case cases[] = {
        {"a harmonic, placed nearest the hand",
         {played(40, 0.5), played(30, 1.0, true), played(43, 1.5)},
         52.02,
         40,
         false,
         TabPosition{1, 7},
         {"tap (harmonique à 52.02) : corde 1 case 7 (était 30 x)"}},
        {"a harmonic too close to a neighbour",
         {played(40, 0.5), played(30, 1.0, true), played(46, 1.5)},
         52.02,
         30,
         true,
         std::nullopt,
         {}},
        {"no harmonic of any string",
         {played(40, 0.5), played(30, 1.0, true), played(43, 1.5)},
         53.5,
         30,
         true,
         std::nullopt,
         {}},
        {"out of the hand",
         {played(40, 0.5), played(64, 1.0, true), played(45, 1.5)},
         std::nullopt,
         45,
         true,
         std::nullopt,
         {"hauteur 64 hors de la main : celle de la voisine, 45"}},
        {"within the hand",
         {played(40, 0.5), played(56, 1.0, true), played(45, 1.5)},
         std::nullopt,
         56,
         true,
         std::nullopt,
         {}},
        {"only muted notes around",
         {played(40, 0.5, true), played(64, 1.0, true), played(45, 1.5, true)},
         52.02,
         64,
         true,
         std::nullopt,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto notes = c.notes;
        // The notes go in latest first. The muted one is in the middle either way, so index 1
        // finds it in the result.
        std::reverse(notes.begin(), notes.end());
        const auto result = GhostString::resolve(notes, profileReading(c.reading), fourStrings);
        ASSERT_EQ(result.notes.size(), 3u);
        const TranscribedNote& note = result.notes[1];
        EXPECT_EQ(note.id(), c.notes[1].id());
        EXPECT_EQ(note.midiNote(), c.midi);
        EXPECT_EQ(note.isMuted(), c.muted);
        EXPECT_EQ(note.position(), c.position);
        EXPECT_EQ(note.cents(), c.verdicts.empty() ? 14 : 0);
        EXPECT_EQ(note.velocity(), 0.7f);
        std::vector<std::string> verdicts;
        for (const auto& decision : result.decisions) {
            verdicts.push_back(decision.verdict);
            EXPECT_EQ(decision.time, 1.0);
        }
        EXPECT_EQ(verdicts, c.verdicts);
        EXPECT_EQ(result.placed, c.position ? 1 : 0);
        // A verdict without a position means a borrowed pitch, so a case counts as placed,
        // borrowed or neither.
        EXPECT_EQ(result.borrowed, !c.position && !c.verdicts.empty() ? 1 : 0);
    }
}

TEST(GhostStringTest, PlacementsAreLoggedBeforeBorrowingsAndSeenByLaterNotes)
{
    // The note at 0.2 s is out of the hand of the 40 after it; the harmonic at 1.0 s becomes a
    // pitched 40 that the muted 58 at 1.2 s then measures itself against.
    const std::vector<TranscribedNote> notes{played(64, 0.2, true), played(40, 0.5), played(30, 1.0, true),
                                             played(58, 1.2, true)};
    const auto result = GhostString::resolve(notes, profileReading(52.02), fourStrings);
    ASSERT_EQ(result.decisions.size(), 3u);
    // The harmonic at 1.0 s is logged ahead of the note at 0.2 s because placements come first;
    // the borrowings then follow in time order.
    EXPECT_EQ(result.decisions[0].time, 1.0);
    EXPECT_EQ(result.decisions[1].verdict, "hauteur 64 hors de la main : celle de la voisine, 40");
    // 58 is 18 semitones above 40, which is already out of the hand.
    EXPECT_EQ(result.decisions[2].verdict, "hauteur 58 hors de la main : celle de la voisine, 40");
    EXPECT_EQ(result.placed, 1);
    EXPECT_EQ(result.borrowed, 2);
}

TEST(GhostStringTest, WithoutProfileStringsOrMutesNothingChanges)
{
    const std::vector<TranscribedNote> notes{played(45, 1.5), played(64, 1.0, true), played(40, 0.5)};
    const std::vector<TranscribedNote> open{played(45, 1.5), played(40, 0.5)};
    // Each triple lacks one thing: the frames, the strings or a muted note. The lists run
    // backwards in time, so an unchanged first id shows that the input came back in its own order.
    for (const auto& [list, frames, strings] :
         {std::tuple{notes, std::vector<Frame>{}, fourStrings},
          std::tuple{notes, profileReading({}), std::vector<std::int64_t>{}},
          std::tuple{open, profileReading({}), fourStrings}}) {
        const auto result = GhostString::resolve(list, frames, strings);
        ASSERT_EQ(result.notes.size(), list.size());
        EXPECT_EQ(result.notes[0].id(), list[0].id()); // not even sorted
        EXPECT_TRUE(result.decisions.empty());
    }
}

} // namespace
} // namespace qv
