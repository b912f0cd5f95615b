/*
 * Checks how a note value is built, altered, saved as JSON and read back, and then how lists of
 * notes are processed. Test notes begin as a Fields struct filled by the two helpers and pass into
 * the TranscribedNote constructor. The rest rule, by which a rest carries no playing marks, is
 * tested through the constructor, the altering calls and the JSON reader, because each can produce
 * a rest. Altering calls return another note, so tests compare the result with the source. The
 * sequence tests pass vectors whose order may differ from onset order.
 */
#include "QuorvalenModels/Score/NoteSequence.h"
#include "QuorvalenModels/Score/PitchSpelling.h"
#include "QuorvalenModels/Score/ScoreLimits.h"
#include "QuorvalenModels/Score/TranscribedNote.h"
#include "QuorvalenModels/Storage/DocumentJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace qv {
namespace {

using json = nlohmann::json;

// Gives each note a fresh random id, so two calls with equal arguments still differ in identity.
// Tests that compare ids must therefore keep hold of the note itself.
TranscribedNote note(std::int64_t midi, double onset, double duration = 0.5)
{
    TranscribedNote::Fields f;
    f.id = Uuid::random();
    f.midiNote = midi;
    f.onset = onset;
    f.duration = duration;
    f.velocity = 0.8f;
    f.confidence = 0.9f;
    return TranscribedNote(std::move(f));
}

// Sets both kinds of field: the marks a rest must drop (articulation, link, techniques, dynamic,
// bend, grace) and those it keeps (position, tuplet). The same data with isRest false serves as
// the sounding counterpart.
TranscribedNote::Fields decorated(bool isRest)
{
    TranscribedNote::Fields f = note(40, 1).fields();
    f.isRest = isRest;
    f.position = TabPosition{3, 0};
    f.tuplet = Tuplet(3, 2);
    f.articulation = {Articulation::Attack::accent, Articulation::Length::normal};
    f.link = NoteLink::legato;
    f.techniques = PlayingTechniques::slap;
    f.dynamic = Dynamic::f;
    f.bend = Bend(Bend::Kind::bend, 2);
    f.grace = GraceNote(38);
    return f;
}

TEST(TranscribedNoteTest, RestRuleHoldsForEveryWayOfMakingANote)
{
    const TranscribedNote rest(decorated(true));
    EXPECT_TRUE(rest.articulation().isPlain());
    EXPECT_EQ(rest.link(), NoteLink::none);
    EXPECT_TRUE(rest.techniques().isEmpty());
    EXPECT_FALSE(rest.dynamic() || rest.bend() || rest.grace());
    EXPECT_EQ(rest.position(), (TabPosition{3, 0}));
    EXPECT_EQ(rest.tuplet(), Tuplet(3, 2));

    // Setting a mark on a rest has no effect, but clearing isRest in the same update lets the mark
    // through. The rule must therefore judge the final combination of fields, not the note as it
    // was before the update.
    EXPECT_FALSE(rest.withDynamic(Dynamic::p).dynamic());
    EXPECT_EQ(rest.updating({.isRest = false, .dynamic = std::optional(Dynamic::p)}).dynamic(), Dynamic::p);
    const TranscribedNote sounding(decorated(false));
    const TranscribedNote silenced = sounding.updating({.isRest = true});
    EXPECT_FALSE(silenced.grace());
    EXPECT_EQ(silenced.id(), sounding.id());
    // The update field is an optional inside an optional. An outer value holding an empty inner
    // one clears the bend, while leaving the field out keeps the bend there was.
    EXPECT_EQ(sounding.updating({.bend = std::optional<Bend>()}).bend(), std::nullopt);
    EXPECT_EQ(sounding.updating({}).bend(), sounding.bend());

    const TranscribedNote made = TranscribedNote::rest(2, 0.5);
    EXPECT_EQ(made.midiNote(), TranscribedNote::restPitch);
    EXPECT_EQ(made.velocity(), 0.0f);
    EXPECT_EQ(made.confidence(), 1.0f);
    EXPECT_TRUE(made.isRest());
}

TEST(TranscribedNoteTest, JsonWritesOnlyWhatDiffersFromTheDefaults)
{
    const json plain = toJson(note(40, 1));
    // The eight keys are the seven that reading requires plus isMuted, which is written even when
    // false. Fields such as isRest, tuplet or grace appear once they hold something other than the
    // default.
    EXPECT_EQ(plain.size(), 8u);
    EXPECT_EQ(plain["isMuted"], false);
    // Widening 0.8f to double and printing that would give 0.800000011920929, so the writer has to
    // produce the short decimal that still reads back as the same float.
    EXPECT_EQ(plain["velocity"].dump(), "0.8");
    EXPECT_EQ(toJson(TranscribedNote::rest(0, 1))["isRest"], true);

    const TranscribedNote full(decorated(false));
    const TranscribedNote back = transcribedNoteFromJson(toJson(full));
    EXPECT_EQ(toJson(back), toJson(full));
    EXPECT_EQ(back.velocity(), 0.8f);
}

TEST(TranscribedNoteTest, ReadingRequiresTheSevenKeysAndAppliesTheRestRule)
{
    json minimal{{"id", "6BA7B810-9DAD-11D1-80B4-00C04FD430C8"},
                 {"midiNote", 40},
                 {"cents", -3},
                 {"onset", 1.5},
                 {"duration", 0.25},
                 {"velocity", 1},
                 {"confidence", 0.5}};
    const TranscribedNote read = transcribedNoteFromJson(minimal);
    EXPECT_FALSE(read.isRest() || read.isMuted() || read.position() || read.tuplet());
    for (const char* key : {"id", "midiNote", "cents", "onset", "duration", "velocity", "confidence"}) {
        // Both ways of lacking a value are tried from a fresh copy of the valid object: first the
        // key is gone, then it is present but null. For a required key both are errors.
        json missing = minimal;
        missing.erase(key);
        EXPECT_THROW(transcribedNoteFromJson(missing), JsonReadError) << key;
        missing[key] = nullptr;
        EXPECT_THROW(transcribedNoteFromJson(missing), JsonReadError) << key;
    }
    json wrong = minimal;
    wrong["onset"] = "1.5";
    EXPECT_THROW(transcribedNoteFromJson(wrong), JsonReadError);
    wrong = minimal;
    wrong["id"] = "not-a-uuid";
    EXPECT_THROW(transcribedNoteFromJson(wrong), JsonReadError);

    json rest = minimal;
    rest["isRest"] = true;
    rest["dynamic"] = "ff";
    rest["grace"] = {{"midiNote", 30}};
    // For an optional key null counts as absent, unlike the required keys above. The dynamic and
    // grace given here are dropped without an error, because the rest rule applies to what is read
    // as well.
    rest["position"] = nullptr;
    const TranscribedNote readRest = transcribedNoteFromJson(rest);
    EXPECT_FALSE(readRest.dynamic() || readRest.grace() || readRest.position());

    // Hostile sizes are bounded so that later arithmetic stays defined.
    json huge = minimal;
    // Out-of-range numbers are clamped rather than refused: the largest integer becomes
    // maximumNoteNumber, the smallest its negative, and 1e300 the largest float. The last check
    // shows that transposing is not clamped again, so the limit must leave room for such
    // additions.
    huge["midiNote"] = std::numeric_limits<std::int64_t>::max();
    huge["velocity"] = 1e300;
    huge["grace"] = {{"midiNote", std::numeric_limits<std::int64_t>::min()}};
    const TranscribedNote bounded = transcribedNoteFromJson(huge);
    EXPECT_EQ(bounded.midiNote(), maximumNoteNumber);
    EXPECT_EQ(bounded.grace()->midiNote(), -maximumNoteNumber);
    EXPECT_EQ(bounded.velocity(), std::numeric_limits<float>::max());
    EXPECT_EQ(transposeNotes({bounded}, 3)[0].midiNote(), maximumNoteNumber + 3);
}

TEST(TranscribedNoteTest, DerivedPitchValues)
{
    const std::tuple<int, const char*> names[] = {{60, "C4"}, {70, "A#4"}, {23, "B0"},
                                                  {0, "C-1"}, {127, "G9"}, {-1, "B-1"}};
    for (auto [midi, name] : names) {
        EXPECT_EQ(note(midi, 0).noteName(), name) << midi;
    }
    // The pitch class wraps into 0 to 11 for negative notes as well. A plain remainder in C++
    // would give -1 here instead of 11.
    EXPECT_EQ(note(-1, 0).pitchClass(), 11);
    EXPECT_DOUBLE_EQ(note(69, 0).frequency(), 440.0);
    TranscribedNote::Fields sharp = note(69, 0).fields();
    // 1200 cents make one octave, so the tuned frequency doubles from 440 to 880 while the written
    // one stays put.
    sharp.cents = 1200;
    EXPECT_DOUBLE_EQ(TranscribedNote(sharp).frequency(), 440.0) << "cents do not move the written pitch";
    EXPECT_DOUBLE_EQ(TranscribedNote(sharp).tunedFrequency(), 880.0);
    EXPECT_EQ(TranscribedNote::pitchFromFrequency(440), (std::pair<std::int64_t, std::int64_t>{69, 0}));
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        EXPECT_FALSE(TranscribedNote::pitchFromFrequency(bad));
    }
    // This frequency lies exactly between notes 69 and 70. A deviation of -50 rather than 50 means
    // the tie goes to the upper note.
    const double halfway = 440.0 * std::pow(2.0, 0.5 / 12.0);
    EXPECT_EQ(TranscribedNote::pitchFromFrequency(halfway)->second, -50);
    EXPECT_TRUE(note(40, 1).matches(note(40, 1), 0, 0));
    EXPECT_FALSE(note(40, 1).matches(note(41, 1), 0, 0));
    // In doubles 1.1 - 1 comes out slightly above 0.1, so the time tolerance needs the extra 1e-12
    // for the notes to match.
    EXPECT_TRUE(note(40, 1).matches(note(41, 1.1), 1, 0.1 + 1e-12));
}

TEST(NoteSequenceTest, EffectiveDynamicsFollowOnsetOrder)
{
    // By onset the order is b, c, a, so the p on b reaches both others although a comes first in
    // the vector. Without b no mark precedes them, and they stay without a dynamic instead of
    // getting a default.
    auto a = note(40, 2), b = note(41, 0).withDynamic(Dynamic::p), c = note(42, 1);
    EXPECT_EQ(effectiveDynamics({a, b, c}),
              (std::vector<std::optional<Dynamic>>{Dynamic::p, Dynamic::p, Dynamic::p}));
    EXPECT_EQ(effectiveDynamics({a, c}), (std::vector<std::optional<Dynamic>>{std::nullopt, std::nullopt}));
}

TEST(NoteSequenceTest, RemovingRepeatedDynamics)
{
    // The unmarked third note does not end the running f, so the f after it is still a repeat and
    // is removed. The first p is a change and stays, and the second p goes.
    const std::optional<Dynamic> marks[] = {Dynamic::f, Dynamic::f, std::nullopt,
                                            Dynamic::f, Dynamic::p, Dynamic::p};
    std::vector<TranscribedNote> notes;
    for (const auto& mark : marks) {
        notes.push_back(note(40, 0).withDynamic(mark));
    }
    std::vector<std::optional<Dynamic>> result;
    for (const auto& kept : removingRepeatedDynamics(notes)) {
        result.push_back(kept.dynamic());
    }
    EXPECT_EQ(result, (std::vector<std::optional<Dynamic>>{Dynamic::f, std::nullopt, std::nullopt,
                                                           std::nullopt, Dynamic::p, std::nullopt}));
}

TEST(NoteSequenceTest, PlayedGraceNoteAndLinks)
{
    const TranscribedNote main =
        note(45, 2).withGrace(GraceNote(43, TabPosition{2, 5}, NoteLink::none, true));
    const auto grace = playedGraceNote(main, 0.5);
    ASSERT_TRUE(grace);
    // 0.0625 is one eighth of 0.5. The grace note takes that time before the main note, starting
    // at 1.9375 and ending at onset 2.
    EXPECT_DOUBLE_EQ(grace->duration(), 0.0625);
    EXPECT_DOUBLE_EQ(grace->onset(), 2 - 0.0625);
    EXPECT_EQ(grace->midiNote(), 43);
    EXPECT_TRUE(grace->isMuted());
    // The played grace note carries the id of its main note, so the id alone does not tell the two
    // apart.
    EXPECT_EQ(grace->id(), main.id());
    EXPECT_FALSE(playedGraceNote(note(45, 2), 0.5));

    std::vector<TranscribedNote> notes{
        note(40, 0).withLink(NoteLink::legato), note(42, 1).withLink(NoteLink::legato),
        note(42, 2).withLink(NoteLink::slide),  TranscribedNote::rest(3, 1),
        note(44, 4).withLink(NoteLink::slide),  note(45, 5).withLink(NoteLink::legato)};
    // Notes 1 and 5 follow a sounding note of another pitch: 42 after 40, and 45 after 44. Note 0
    // has nothing before it, note 2 repeats pitch 42, note 3 is a rest and note 4 follows that
    // rest.
    EXPECT_EQ(linkedNoteIndices(notes), (std::set<std::size_t>{1, 5}));
}

TEST(NoteSequenceTest, SortIsStable)
{
    // Here the pitches act as labels for the original places. Notes 2 and 4 share onset 0 and
    // notes 1 and 3 share onset 1, so an unstable sort could swap either pair.
    auto a = note(1, 1), b = note(2, 0), c = note(3, 1), d = note(4, 0);
    std::vector<TranscribedNote> notes{a, b, c, d};
    sortNotesByOnset(notes);
    std::vector<std::int64_t> order;
    for (const auto& n : notes) {
        order.push_back(n.midiNote());
    }
    EXPECT_EQ(order, (std::vector<std::int64_t>{2, 4, 1, 3}));
}

} // namespace
} // namespace qv
