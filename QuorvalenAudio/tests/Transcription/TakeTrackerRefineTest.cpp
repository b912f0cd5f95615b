/*
 * Feeds TakeTracker::refine hand-built frame profiles instead of audio and checks how it edits a
 * list of notes already transcribed. A test starts from a silent profile, paints sounding
 * stretches into it, pairs it with notes and compares the returned notes, counters and decisions.
 * Frame indices and seconds are tied by the window layout, so moving a burst means working out its
 * expected onset again.
 */
#include "QuorvalenAudio/Transcription/TakeTracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

using TakeTracker::Frame;

const TakeTracker::Configuration& defaults = TakeTracker::Configuration::standard();
const TakeTracker::PitchRange bassRange{23, 72};

// A silent profile of 2 s whose frames sit where a 64 ms window every 10 ms puts them.
std::vector<Frame> silentProfile()
{
    std::vector<Frame> frames(200);
    // Times are window centres: frame 0 covers 0 to 64 ms and is stamped 0.032 s, frame 20 covers
    // the 64 ms from 0.2 s and is stamped 0.232 s.
    for (std::size_t k = 0; k < frames.size(); ++k)
        frames[k] = {0.032 + 0.01 * static_cast<double>(k), -80, std::nullopt, 0, 0, 0};
    return frames;
}

// Paints frames `first` to `last` - 1 and leaves their times alone. With the default pitch and
// clarity the stretch is loud but pitchless, which is how a muted stroke looks to these tests.
void sound(std::vector<Frame>& frames, std::size_t first, std::size_t last, double level,
           std::optional<double> midi = std::nullopt, float clarity = 0)
{
    for (std::size_t k = first; k < last; ++k) {
        frames[k].level = level;
        frames[k].midi = midi;
        frames[k].clarity = clarity;
    }
}

TranscribedNote note(std::int64_t midi, double onset, double duration, bool muted = false)
{
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.midiNote = midi;
    fields.onset = onset;
    fields.duration = duration;
    fields.velocity = 0.8f;
    fields.isMuted = muted;
    fields.position = TabPosition{2, 5};
    return TranscribedNote(fields);
}

// "x" of "x — salve …".
std::string kindOf(const std::string& verdict)
{
    return verdict.substr(0, verdict.find(" — "));
}

// Two clear notes, at 0.2 s (frames 20 to 59) and at 1.4 s (frames 140 to 179).
std::vector<Frame> twoNotes()
{
    auto frames = silentProfile();
    sound(frames, 20, 60, -20, 40, 0.95f);
    sound(frames, 140, 180, -20, 40, 0.95f);
    return frames;
}

TEST(TakeTrackerRefineTest, LeavesListsItCannotWorkOnAsTheyCame)
{
    const auto frames = twoNotes();
    // Onsets run backwards here and in the two-note cases, so a refine that sorted a list it does
    // not otherwise change would fail the id comparison below.
    const std::vector<TranscribedNote> muted{note(40, 1.4, 0.4, true), note(40, 0.2, 0.4, true)};
    struct Case {
        const char* what;
        std::vector<TranscribedNote> notes;
        std::span<const Frame> frames;
    };
    const Case cases[] = {
        {"one note", {note(40, 0.2, 0.4)}, frames},
        {"ten frames", {note(40, 1.4, 0.4), note(40, 0.2, 0.4)}, std::span(frames).first(10)},
        {"every note muted", muted, frames},
        {"nothing to change, out of order", {note(40, 1.4, 0.4), note(40, 0.2, 0.4)}, frames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto refinement = TakeTracker::refine(c.notes, c.frames, bassRange, defaults);
        ASSERT_EQ(refinement.notes.size(), c.notes.size());
        for (std::size_t k = 0; k < c.notes.size(); ++k)
            EXPECT_EQ(refinement.notes[k].id(), c.notes[k].id());
        EXPECT_EQ(refinement.pitchCorrections, 0);
        EXPECT_EQ(refinement.addedMutes, 0);
        EXPECT_EQ(refinement.unmuted, 0);
        EXPECT_TRUE(refinement.decisions.empty());
    }
}

TEST(TakeTrackerRefineTest, LowersANoteReadAHarmonicTooHighWhenTwoEarlyFramesAgree)
{
    struct Case {
        const char* what;
        std::vector<double> early; // the pitches of frames 20, 21 … under a note read as 57
        std::int64_t midi, cents;
        std::vector<TranscriptionDecision> decisions;
    };
    // The fourth harmonic lies 24 semitones above its fundamental, so 57 - 24 = 33; the third lies
    // about 19 above, so 57 - 19 = 38. A lone low reading is recorded as a decision but changes
    // nothing, whereas an octave or a pitch half a semitone off leaves no decision at all.
    const Case cases[] = {
        {"two octaves, the clearest reading", {33.1, 33.05}, 33, 5, {{0.2, "harmonique 4 : 57 → 33"}}},
        {"a twelfth", {37.9, 38.4, 38.0}, 38, 0, {{0.2, "harmonique 3 : 57 → 38"}}},
        {"one reading only", {33.1, 57}, 57, 0, {{0.2, "harmonique 4 écartée : un seul relevé"}}},
        {"an octave is not tested", {45, 45}, 57, 0, {}},
        {"too far from a harmonic", {32.5, 32.5}, 57, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto frames = twoNotes();
        sound(frames, 20, 60, -20, 57, 0.95f);
        // Clarity climbs by 0.1 per early frame, so the last of them is the clearest: of 33.1 at
        // 0.3 and 33.05 at 0.4 the second wins, giving note 33 and 5 cents.
        for (std::size_t k = 0; k < c.early.size(); ++k) {
            frames[20 + k].midi = c.early[k];
            frames[20 + k].clarity = 0.3f + 0.1f * static_cast<float>(k);
        }
        const std::vector<TranscribedNote> notes{note(40, 1.4, 0.4), note(57, 0.2, 0.4)};
        const auto refinement = TakeTracker::refine(notes, frames, bassRange, defaults);
        EXPECT_EQ(refinement.decisions, c.decisions);
        const bool lowered = c.midi != 57;
        EXPECT_EQ(refinement.pitchCorrections, lowered ? 1 : 0);
        ASSERT_EQ(refinement.notes.size(), 2u);
        // A changed list comes back in onset order, an unchanged one as it came.
        const TranscribedNote& read = refinement.notes[lowered ? 0 : 1];
        EXPECT_EQ(read.id(), notes[1].id());
        EXPECT_EQ(read.midiNote(), c.midi);
        EXPECT_EQ(read.cents(), c.cents);
        EXPECT_EQ(read.velocity(), 0.8f);
        // A lowered note gives up its tab position, which belonged to the pitch it had before; an
        // untouched note keeps it.
        EXPECT_EQ(read.position().has_value(), !lowered);
    }
}

TEST(TakeTrackerRefineTest, AddsTheMutedNotesTheListMisses)
{
    struct Case {
        const char* what;
        std::size_t first, last; // the frames of a pitchless burst
        double level;
        bool hidden; // by a note 80 ms after the burst
        std::vector<TranscriptionDecision> decisions;
    };
    // The time 0.904 is frame 90's 0.932 s, less the 60 ms rise span, plus half a window of 32 ms.
    // Frames 90 to 95 span five hops, hence 50 ms, and frames 90 to 119 span 290 ms. The median of
    // -20 dB is the level of the two clear notes.
    const Case cases[] = {
        {"short burst",
         90,
         96,
         -22,
         false,
         {{0.904, "x — salve 50 ms, clarté 0.00, pic -22.0 dB (médiane -20.0)"}}},
        {"too long",
         90,
         120,
         -22,
         false,
         {{0.904, "pas une étouffée — salve 290 ms, clarté 0.00, pic -22.0 dB (médiane -20.0)"}}},
        {"too quiet to be a candidate", 90, 96, -40, false, {}},
        {"close to a note", 82, 88, -22, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto frames = twoNotes();
        sound(frames, c.first, c.last, c.level);
        // The first note rings over the burst.
        std::vector<TranscribedNote> notes{note(40, 0.2, 0.8), note(45, 1.4, 0.4)};
        // In this case the burst starts at frame 82, so its onset would be 0.852 - 0.06 + 0.032 =
        // 0.824 s, 80 ms before the added note.
        if (c.hidden)
            notes.push_back(note(40, 0.904, 0.1));
        const auto refinement = TakeTracker::refine(notes, frames, bassRange, defaults);
        // Every frame of a plateau within the rise span of its foot is a candidate again; once
        // a mute is added the later ones are too close to it.
        ASSERT_EQ(refinement.decisions.empty(), c.decisions.empty());
        for (std::size_t k = 0; k < refinement.decisions.size(); ++k) {
            // Later candidates are held to the last expected entry. With nothing expected, size()
            // - 1 would wrap, but the assertion above then guarantees that the loop makes no pass.
            const TranscriptionDecision& expected = c.decisions[std::min(k, c.decisions.size() - 1)];
            EXPECT_NEAR(refinement.decisions[k].time, 0.904 + 0.01 * static_cast<double>(k), 1e-9);
            EXPECT_EQ(kindOf(refinement.decisions[k].verdict), kindOf(expected.verdict));
        }
        if (!c.decisions.empty()) {
            EXPECT_EQ(refinement.decisions[0].verdict, c.decisions[0].verdict);
        }
        EXPECT_EQ(refinement.unmuted, 0);
        const bool added = c.decisions.size() == 1 && c.decisions[0].verdict.starts_with("x");
        EXPECT_EQ(refinement.addedMutes, added ? 1 : 0);
        if (!added) {
            EXPECT_EQ(refinement.notes.size(), notes.size());
            continue;
        }
        ASSERT_EQ(refinement.notes.size(), 3u);
        const TranscribedNote& mute = refinement.notes[1];
        EXPECT_TRUE(mute.isMuted());
        EXPECT_EQ(mute.midiNote(), 45); // the next note's
        EXPECT_EQ(mute.cents(), 0);
        EXPECT_EQ(mute.position(), (TabPosition{2, 5}));
        EXPECT_NEAR(mute.onset(), 0.904, 1e-9);
        EXPECT_NEAR(mute.duration(), 0.15, 1e-9);
        // A peak at the median level maps to velocity 1, and 30 dB less would take off 1: here 2
        // dB under the median gives about 0.933.
        EXPECT_NEAR(mute.velocity(), (-22.0 + 20) / 30 + 1, 1e-6);
        EXPECT_EQ(mute.confidence(), 0.5f);
        EXPECT_NEAR(refinement.notes[0].duration(), 0.704, 1e-9); // cut where the mute begins
    }
}

} // namespace
} // namespace qv
