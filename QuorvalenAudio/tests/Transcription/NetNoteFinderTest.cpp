/*
 * Exercises the search that fills gaps in a transcription with notes at the attacks a network
 * found. The first test runs the real network over synthetic plucks; the others skip it and hand
 * the search one chosen attack. They share a hand-built scene of frames and notes, which each test
 * alters before it calls the search once. The cases sit on either side of the thresholds, so
 * changing a limit in the search shows up as a changed verdict or count. The last two tests check
 * the timing and fields of an added note and of a moved one.
 */
#include "TestNotes.h"
#include "TranscriptionSignals.h"

#include "QuorvalenAudio/Transcription/NetNoteFinder.h"
#include "QuorvalenAudio/Transcription/OnsetNetworkFiles.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

using NetNoteFinder::Attack;
using TakeTracker::Frame;

// A take of 2 s: a note of 33 at 0.2 s, a note of 45 at 1.4 s, and between them a clear 40
// from 0.8 s that no note explains, where the network found an attack.
struct Scene {
    // Frame k lies at 0.032 + 0.01k s, so frame indices and seconds differ by about three frames:
    // the pitch of 40 starts at frame 77, which is 0.802 s, just after the attack at 0.8 s.
    std::vector<Frame> frames;
    std::vector<TranscribedNote> notes;
    Attack attack{0.8, 0.9f};
    std::vector<double> detectorOnsets;
    NetNoteFinder::Configuration configuration;

    // Starts from 200 silent frames at −80 dB and paints three pitches over them. Only the first
    // and last get a note, which leaves the middle one for the search to explain.
    Scene() : frames(200)
    {
        for (std::size_t k = 0; k < frames.size(); ++k)
            frames[k] = {0.032 + 0.01 * static_cast<double>(k), -80, std::nullopt, 0, 0, 0};
        sound(20, 60, 33);
        sound(77, 130, 40);
        sound(140, 180, 45);
        notes = {note(33, 0.2, 0.4), note(45, 1.4, 0.4)};
    }

    // Overwrites frames first to last − 1 and keeps their times. Later calls win, so a case can
    // repaint part of the scene with another level, pitch or clarity.
    void sound(std::size_t first, std::size_t last, double midi, float clarity = 0.95f, double level = -20)
    {
        for (std::size_t k = first; k < last; ++k)
            frames[k] = {frames[k].time, level, midi, clarity, 0, 0};
    }

    // Every note gets the same tablature position, so a test can tell whether a moved note kept
    // it.
    static TranscribedNote note(std::int64_t midi, double onset, double duration, float velocity = 0.6f)
    {
        return takes::testNote(midi, onset, duration, velocity).withPosition(TabPosition{1, 2});
    }

    // Passes the scene's single attack and the pitch range 23 to 72. It changes nothing in the
    // scene, so results can be compared with the notes that went in.
    NetNoteFinder::Result find() const
    {
        const std::vector<Attack> attacks{attack};
        return NetNoteFinder::find(notes, attacks, frames, 23, 72, detectorOnsets, configuration);
    }
};

TEST(NetNoteFinderTest, TheShippedNetworkFindsTheAttacksOfPluckedNotes)
{
    // The plucks are 0.5 s apart and not in pitch order. The take of 20000 samples lasts 2.5 s at
    // 8000 Hz, which leaves room after the last one at 1.8 s.
    const std::vector<takes::Pluck> plucks{{33, 0.3}, {40, 0.8}, {38, 1.3}, {45, 1.8}};
    std::vector<float> take(20000, 0.0f);
    for (const auto& pluck : plucks)
        takes::addPluck(take, 8000, pluck.midi, pluck.start, 0.3);
    // Without a network there are no attacks, even though the take has plucks. An empty take with
    // a network gives none either.
    EXPECT_TRUE(NetNoteFinder::attacks(take, nullptr, 0.5f, 8000).empty());
    const auto shipped = OnsetNetworkFiles::load(std::filesystem::path(QV_ONSET_NETWORK_DIR));
    ASSERT_TRUE(shipped.network);
    EXPECT_TRUE(NetNoteFinder::attacks({}, &*shipped.network, shipped.threshold, 8000).empty());
    const auto attacks = NetNoteFinder::attacks(take, &*shipped.network, shipped.threshold, 8000);
    // Each pluck needs an attack within 50 ms that reaches the shipped threshold. Extra attacks
    // would not fail this loop.
    for (const auto& pluck : plucks) {
        const bool found = std::any_of(attacks.begin(), attacks.end(), [&](const Attack& attack) {
            return std::abs(attack.time - pluck.start) <= 0.05 && attack.strength >= shipped.threshold;
        });
        EXPECT_TRUE(found) << pluck.start;
    }
    // Neighbouring attacks come in time order and at least 50 ms apart; the 1e-9 absorbs rounding
    // when the gap is exactly 50 ms.
    for (std::size_t k = 1; k < attacks.size(); ++k)
        EXPECT_GE(attacks[k].time - attacks[k - 1].time, 0.05 - 1e-9);
}

TEST(NetNoteFinderTest, GivesTheNotesBackSortedWhenThereIsNothingToDecide)
{
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
    };
    // Each change removes one thing the search needs. The last one explains the attack instead: a
    // note at 0.741 s is 59 ms before 0.8 s, while the next test shows that 60 ms is already too
    // far.
    const Case cases[] = {
        {"ten frames", [](Scene& s) { s.frames.resize(10); }},
        {"no note", [](Scene& s) { s.notes.clear(); }},
        {"no hop", [](Scene& s) { s.frames[1].time = s.frames[0].time; }},
        {"an attack 59 ms after a note", [](Scene& s) { s.notes.push_back(Scene::note(40, 0.741, 0.1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        c.change(scene);
        // Reversing the notes makes the sortedness check mean something: these early returns must
        // still sort, not just hand the input back.
        std::reverse(scene.notes.begin(), scene.notes.end());
        const auto result = scene.find();
        ASSERT_EQ(result.notes.size(), scene.notes.size());
        EXPECT_TRUE(std::is_sorted(result.notes.begin(), result.notes.end(),
                                   [](const auto& a, const auto& b) { return a.onset() < b.onset(); }));
        EXPECT_TRUE(result.decisions.empty());
        EXPECT_TRUE(result.added.empty());
        EXPECT_EQ(result.rejected, 0);
    }
    // With no attacks, both notes of the unchanged scene come back.
    Scene scene;
    EXPECT_EQ(NetNoteFinder::find(scene.notes, {}, scene.frames, 23, 72, {}, {}).notes.size(), 2u);
}

TEST(NetNoteFinderTest, DecidesEveryAttackNoNoteExplains)
{
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        // The verdicts are compared as exact French text, so rewording one in the search breaks
        // these cases. An attack turned down before it reaches a decision leaves no verdict and
        // shows only in the rejected count.
        std::vector<std::string> verdicts;
        bool samePitch;
        std::size_t added, advanced;
        std::int64_t rejected;
    };
    // One frame at 40.6 among frames at 40 is enough to make the reading spread. It then needs a
    // detector onset nearby: 0.81 s confirms the attack at 0.8 s, 0.84 s does not.
    const auto spread = [](Scene& s) { s.frames[80].midi = 40.6; };
    const Case cases[] = {
        {"a held pitch", [](Scene&) {}, {"ajoutée"}, false, 1, 0, 0},
        {"60 ms after a note",
         [](Scene& s) { s.notes.push_back(Scene::note(28, 0.74, 0.05)); },
         {"ajoutée"},
         false,
         1,
         0,
         0},
        {"too near the end of the profile", [](Scene& s) { s.attack.time = 1.9; }, {}, false, 0, 0, 1},
        {"a spread reading, unconfirmed", spread, {}, false, 0, 0, 1},
        {"a spread reading the detector confirms",
         [&](Scene& s) {
             spread(s);
             s.detectorOnsets = {0.81};
         },
         {"ajoutée"},
         false,
         1,
         0,
         0},
        {"a confirmed reading of a weak attack",
         [&](Scene& s) {
             // Confirmation alone is not enough for a spread reading: at strength 0.65 the attack
             // is rejected, at the scene's 0.9 it is added.
             spread(s);
             s.detectorOnsets = {0.81};
             s.attack.strength = 0.65f;
         },
         {},
         false,
         0,
         0,
         1},
        {"the detector 40 ms away",
         [&](Scene& s) {
             spread(s);
             s.detectorOnsets = {0.84};
         },
         {},
         false,
         0,
         0,
         1},
        {"out of the range", [](Scene& s) { s.sound(77, 130, 80); }, {}, false, 0, 0, 1},
        {"the next note of the pitch 0.2 s later",
         [](Scene& s) { s.notes.push_back(Scene::note(40, 1.0, 0.3)); },
         {"avancée"},
         false,
         0,
         1,
         0},
        {"the next note of the pitch 0.25 s later",
         [](Scene& s) { s.notes.push_back(Scene::note(40, 1.05, 0.3)); },
         {"ajoutée"},
         false,
         1,
         0,
         0},
        {"a jump before the next note",
         [](Scene& s) {
             // From frame 90, at 0.932 s, the level rises by 6 dB. The note at 1.0 s then has an
             // attack of its own, so it stays and a new note is added.
             s.notes.push_back(Scene::note(40, 1.0, 0.3));
             s.sound(90, 130, 40, 0.95f, -14);
         },
         {"ajoutée"},
         false,
         1,
         0,
         0},
        {"decaying",
         [](Scene& s) { s.frames[74].level = -16.9; },
         {"écartée : en décroissance"},
         false,
         0,
         0,
         1},
        {"out of the hand",
         [](Scene& s) {
             // The neighbours at 28 and 27 are 12 and 13 semitones below the 40 found. The 60 dB
             // in the verdict is the rise from −80 to −20.
             s.notes = {Scene::note(28, 0.2, 0.4), Scene::note(27, 1.4, 0.4)};
         },
         {"écartée : hors de la main (montée 60.0 dB)"},
         false,
         0,
         0,
         1},
        {"out of the hand but rising",
         [](Scene& s) {
             s.notes = {Scene::note(28, 0.2, 0.4), Scene::note(27, 1.4, 0.4)};
             // The rise of 60 dB equals the limit, so the limit is inclusive. This case records
             // two decisions for one attack: the remark that the note was kept, then the addition.
             s.configuration.outOfHandRise = 60;
         },
         {"hors de la main mais montée 60.0 dB : gardée", "ajoutée"},
         false,
         1,
         0,
         0},
        {"a weak attack at the pitch before",
         [](Scene& s) {
             // When the note before has the same pitch, the attack may be just that note ringing
             // on, so it must be stronger: 0.69 is rejected and 0.7 is enough.
             s.notes[0] = Scene::note(40, 0.2, 0.4);
             s.attack.strength = 0.69f;
         },
         {"écartée"},
         true,
         0,
         0,
         1},
        {"a strong attack at the pitch before",
         [](Scene& s) {
             s.notes[0] = Scene::note(40, 0.2, 0.4);
             s.attack.strength = 0.7f;
         },
         {"ajoutée"},
         true,
         1,
         0,
         0},
        {"a note of the pitch that began unclear just before",
         [](Scene& s) {
             // The note at 0.7 s starts over frames of clarity 0.5 and the pitch turns clear only
             // at the attack, so its onset moves later, to 0.8 s. The result still lists this
             // under advanced.
             s.sound(60, 77, 40, 0.5f);
             s.notes.push_back(Scene::note(40, 0.7, 0.3));
             s.attack.strength = 0.5f;
         },
         {"recalée (était 0.70 s)"},
         true,
         0,
         1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        c.change(scene);
        const auto result = scene.find();
        std::vector<std::string> verdicts;
        for (const auto& decision : result.decisions) {
            verdicts.push_back(decision.verdict);
            EXPECT_EQ(decision.time, scene.attack.time);
            EXPECT_EQ(decision.strength, scene.attack.strength);
            // Only the last decision may carry the same-pitch mark; an earlier remark on the same
            // attack must not.
            EXPECT_EQ(decision.samePitch, c.samePitch && &decision == &result.decisions.back());
        }
        EXPECT_EQ(verdicts, c.verdicts);
        EXPECT_EQ(result.added.size(), c.added);
        EXPECT_EQ(result.advanced.size(), c.advanced);
        EXPECT_EQ(result.rejected, c.rejected);
        // Additions lengthen the list by one each; moved notes and rejections leave its length
        // alone.
        EXPECT_EQ(result.notes.size(), scene.notes.size() + c.added);
    }
}

TEST(NetNoteFinderTest, AnAddedNoteFillsToTheNextNoteAndCutsTheOneRingingOverIt)
{
    // With a note after it, the added note lasts 1.4 − 0.8 = 0.6 s. As the last note it gets 0.25
    // s, although the pitch sounds until about 1.32 s.
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last ? "last" : "between two notes");
        Scene scene;
        scene.notes = {Scene::note(33, 0.2, 0.7, 0.2f), Scene::note(45, 1.4, 0.4, 0.9f),
                       Scene::note(35, 0.1, 0.05, 0.5f)};
        for (std::size_t k = 80; k < 83; ++k)
            scene.frames[k].midi = 40.2; // the held readings' upper middle
        // The list is not sorted yet, so this leaves only the note of 33, and the median velocity
        // becomes its 0.2.
        if (last)
            scene.notes.erase(scene.notes.begin() + 1, scene.notes.end());
        const auto result = scene.find();
        ASSERT_EQ(result.added.size(), 1u);
        EXPECT_EQ(result.added[0].time, 0.8);
        EXPECT_EQ(result.added[0].midi, 40);
        const auto added = std::find_if(result.notes.begin(), result.notes.end(),
                                        [](const auto& note) { return note.onset() == 0.8; });
        ASSERT_NE(added, result.notes.end());
        EXPECT_EQ(added->midiNote(), 40);
        EXPECT_EQ(added->cents(), 20);
        EXPECT_NEAR(added->duration(), last ? 0.25 : 0.6, 1e-9);
        EXPECT_EQ(added->velocity(), last ? 0.2f : 0.5f); // the upper median of the notes'
        EXPECT_EQ(added->confidence(), 0.8f);
        EXPECT_FALSE(added->isMuted());
        EXPECT_FALSE(added->position());
        // The note before, from 0.2 s, rang until 0.9 s and is cut at the new onset: 0.8 − 0.2 =
        // 0.6 s.
        EXPECT_NEAR((added - 1)->duration(), 0.6, 1e-9);
    }
}

TEST(NetNoteFinderTest, AMovedNoteKeepsItsPitchAndPlaceAndEitherItsEndOrItsLength)
{
    {
        Scene scene;
        scene.notes.push_back(Scene::note(40, 1.0, 0.3));
        const auto result = scene.find();
        ASSERT_EQ(result.advanced.size(), 1u);
        EXPECT_EQ(result.advanced[0].from, 1.0);
        EXPECT_EQ(result.advanced[0].to, 0.8);
        // Sorted by onset, the moved note comes between those at 0.2 s and 1.4 s. Its identity
        // stays, so it is the same note and not a replacement.
        const TranscribedNote& moved = result.notes[1];
        EXPECT_EQ(moved.id(), scene.notes[2].id());
        EXPECT_EQ(moved.onset(), 0.8);
        // The end stays at 1.0 + 0.3 = 1.3 s, so moving the onset back lengthens the note to 0.5
        // s.
        EXPECT_NEAR(moved.endTime(), 1.3, 1e-9);
        EXPECT_EQ(moved.position(), (TabPosition{1, 2}));
    }
    {
        Scene scene;
        scene.sound(60, 77, 40, 0.5f);
        scene.notes.push_back(Scene::note(40, 0.7, 0.3));
        const auto result = scene.find();
        ASSERT_EQ(result.advanced.size(), 1u);
        EXPECT_EQ(result.advanced[0].from, 0.7);
        const TranscribedNote& moved = result.notes[1];
        EXPECT_EQ(moved.id(), scene.notes[2].id());
        EXPECT_EQ(moved.onset(), 0.8);
        // Moved later from 0.7 s to 0.8 s, the note is shortened from 0.3 s to 0.2 s and still
        // ends at 1.0 s.
        EXPECT_NEAR(moved.duration(), 0.2, 1e-9);
    }
}

} // namespace
} // namespace qv
