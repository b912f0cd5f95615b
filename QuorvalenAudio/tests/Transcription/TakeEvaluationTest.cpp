/*
 * Checks how TakeEvaluation scores detected notes against a reference, in two modes. A timed
 * reference is matched by onset within a tolerance, so a pair may differ in pitch, mute or place
 * on the neck; an untimed one is aligned by pitch in score order, so its pairs always agree in
 * pitch. The helpers build notes and references from short literals, and `evaluated` passes them
 * on with a fixed tuning. Verdicts are looked up by note id, and the tables compare them with the
 * totals, which must tell the same story.
 */
#include "TestNotes.h"

#include "QuorvalenAudio/Transcription/TakeEvaluation.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Kind = TakeEvaluation::Verdict::Kind;
using TakeEvaluation::Verdict;

// Highest string first, so index 3 is the lowest: string 3 at fret 12 is 28 + 12 = 40. The
// positions in the tables below count strings in this order.
const std::vector<std::int64_t> fourStrings{43, 38, 33, 28};

// A detected note in short form. Rows may leave out the later fields, so {40, 1} is an unmuted 40
// at 1 s.
struct Played {
    std::int64_t midi = 40;
    double onset = 0;
    bool muted = false;
};

// Keeps the order of the input, as the tests compare the result with their tables by index. All
// notes last 0.2 s; only pitch, onset and mute vary.
std::vector<TranscribedNote> playedNotes(const std::vector<Played>& played)
{
    std::vector<TranscribedNote> notes;
    for (const auto& p : played)
        notes.push_back(takes::testNote(p.midi, p.onset, 0.2).withMuted(p.muted));
    return notes;
}

// The onset is in seconds for a timed reference and in quarter notes for an untimed one. String,
// fret and style stay unset unless a test fills them in.
ReferenceScore::Note written(double onset, std::int64_t pitch, bool dead = false)
{
    ReferenceScore::Note note;
    note.onset = onset;
    note.pitch = pitch;
    note.isDead = dead;
    return note;
}

ReferenceScore::Reference referenceOf(std::vector<ReferenceScore::Note> notes, bool timed)
{
    return {std::move(notes), timed, "reference.txt"};
}

// With the defaults no note has a position, a quantised time or a beat, so neither the neck nor
// the rhythm can be checked and the matching is tested alone.
TakeEvaluation::Result evaluated(const std::vector<TranscribedNote>& detected,
                                 const ReferenceScore::Reference& reference,
                                 const std::vector<std::optional<TabPosition>>& positions = {},
                                 const std::unordered_map<Uuid, double>& times = {},
                                 std::optional<double> beat = std::nullopt)
{
    return TakeEvaluation::evaluate(detected, positions, fourStrings, reference, times, beat);
}

// An empty result means that the evaluation gave the note no verdict at all, which is not the same
// as calling it extra.
std::optional<Verdict> verdictOf(const TakeEvaluation::Result& result, const TranscribedNote& note)
{
    const auto found = result.verdicts.find(note.id());
    return found == result.verdicts.end() ? std::nullopt : std::optional(found->second);
}

TEST(TakeEvaluationTest, TimedMatchingTakesTheNearestFreeNoteWithinTheTolerance)
{
    // The reference note k has pitch 40 + k and every detected note pitch 0, so that the
    // wrong-pitch payload tells which reference note each one took; -1 is an extra note.
    struct Case {
        const char* name;
        std::vector<double> reference;
        std::vector<double> detected;
        std::vector<int> taken;
        std::vector<double> missingTimes;
    };
    // The tolerance excludes its limit: 0.049 s matches, 0.05 s doesn't. An onset at 1.02 is 0.02
    // from 1.00 but 0.01 from 1.03 and takes the second. Detected notes choose in turn, so 1.00
    // takes the reference at 1.02 although 1.01 lies nearer. The equal distances use 1/32 s, which
    // binary fractions hold exactly, so rounding can't break the tie.
    const std::vector<Case> cases{
        {"just inside the tolerance", {0}, {0.049}, {0}, {}},
        {"at the tolerance", {0}, {0.05}, {-1}, {0}},
        {"the nearer of two", {1.00, 1.03}, {1.02}, {1}, {1.00}},
        {"equal distances go to the first", {1.0, 1.0625}, {1.03125}, {0}, {1.0625}},
        {"the earlier detected note takes it", {1.02}, {1.00, 1.01}, {0, -1}, {}},
        {"a taken note is not offered again", {1.0, 1.2}, {1.0, 1.01, 1.19}, {0, -1, 1}, {}},
        {"detected out of order", {1.0, 2.0}, {2.01, 0.99}, {1, 0}, {}},
        {"no detected notes", {0.5, 1.5}, {}, {}, {0.5, 1.5}},
        {"no reference notes", {}, {0.5}, {-1}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ReferenceScore::Note> notes;
        for (std::size_t k = 0; k < c.reference.size(); ++k)
            notes.push_back(written(c.reference[k], 40 + static_cast<std::int64_t>(k)));
        std::vector<Played> played;
        for (const double onset : c.detected)
            played.push_back({0, onset});
        const auto detected = playedNotes(played);
        const auto result = evaluated(detected, referenceOf(notes, true));
        ASSERT_EQ(result.verdicts.size(), detected.size());
        std::int64_t extra = 0;
        for (std::size_t i = 0; i < detected.size(); ++i) {
            // Pitch 0 never equals 40 + k, so a matched note must come out as a wrong pitch that
            // names the reference it took.
            const auto expected =
                c.taken[i] < 0 ? Verdict::of(Kind::extra) : Verdict::wrongPitch(40 + c.taken[i]);
            extra += c.taken[i] < 0 ? 1 : 0;
            EXPECT_EQ(verdictOf(result, detected[i]), expected) << "detected note " << i;
        }
        EXPECT_EQ(result.extra, extra);
        // Each detected note is either found or extra, so the two counts add up to the number of
        // detected notes.
        EXPECT_EQ(result.found, static_cast<std::int64_t>(detected.size()) - extra);
        EXPECT_EQ(result.annotated, static_cast<std::int64_t>(notes.size()));
        std::vector<double> missingTimes;
        for (const auto& missing : result.missing)
            missingTimes.push_back(missing.time);
        // Missing notes keep the order of the reference and carry its onset as their time.
        EXPECT_EQ(missingTimes, c.missingTimes);
    }
}

// The counts of one timed match that depend on its verdict.
struct Counts {
    // The rows below fill these by position, so the order here must match both the tables and the
    // list built from the result.
    std::int64_t pitchChecked, pitchRight, tabChecked, stringRight, tabRight, deadFound, deadMarked,
        realFound, realMarked;
    friend bool operator==(const Counts&, const Counts&) = default;
};

TEST(TakeEvaluationTest, TimedVerdictsWeighPitchMuteAndPlaceOnTheNeck)
{
    struct Case {
        const char* name;
        ReferenceScore::Note reference;
        Played played;
        std::vector<std::optional<TabPosition>> positions;
        Verdict verdict;
        Counts counts;
    };
    // A written note at 1 s with its place on the neck. Without a fret the string can still be
    // checked, but the tab can't count as right.
    auto onString = [](std::int64_t pitch, std::int64_t openString, std::optional<std::int64_t> fret) {
        auto note = written(1, pitch);
        note.openString = openString;
        note.fret = fret;
        return note;
    };
    const auto e2 = onString(40, 28, 12); // E on the lowest string, fret 12
    const std::optional<TabPosition> lowest12{TabPosition{3, 12}};
    // Checks go from strong to weak. A dead reference note looks only at the mute, so 52 against
    // 40 does no harm. For a real note a false mute hides a wrong pitch, and a wrong pitch hides a
    // wrong string and keeps the neck from being checked. Hidden faults still show in the counts:
    // a muted 40 on another string has its pitch right and its string wrong. A missing position,
    // or a string index outside the four, leaves the neck unchecked and the verdict right.
    const std::vector<Case> cases{
        {"right everywhere", e2, {40, 1}, {lowest12}, Verdict::of(Kind::right), {1, 1, 1, 1, 1, 0, 0, 1, 0}},
        {"right string, other fret",
         e2,
         {40, 1},
         {TabPosition{3, 5}},
         Verdict::of(Kind::right),
         {1, 1, 1, 1, 0, 0, 0, 1, 0}},
        {"fret not written",
         onString(40, 28, std::nullopt),
         {40, 1},
         {lowest12},
         Verdict::of(Kind::right),
         {1, 1, 1, 1, 0, 0, 0, 1, 0}},
        {"another string",
         e2,
         {40, 1},
         {TabPosition{2, 7}},
         Verdict::of(Kind::wrongString),
         {1, 1, 1, 0, 0, 0, 0, 1, 0}},
        {"another string at the written fret",
         e2,
         {40, 1},
         {TabPosition{2, 12}},
         Verdict::of(Kind::wrongString),
         {1, 1, 1, 0, 0, 0, 0, 1, 0}},
        {"wrong pitch is not checked on the neck",
         e2,
         {41, 1},
         {TabPosition{2, 7}},
         Verdict::wrongPitch(40),
         {1, 0, 0, 0, 0, 0, 0, 1, 0}},
        {"muted with the wrong pitch",
         e2,
         {41, 1, true},
         {TabPosition{2, 7}},
         Verdict::of(Kind::falseMute),
         {1, 0, 0, 0, 0, 0, 0, 1, 1}},
        {"muted on another string stays a false mute",
         e2,
         {40, 1, true},
         {TabPosition{2, 7}},
         Verdict::of(Kind::falseMute),
         {1, 1, 1, 0, 0, 0, 0, 1, 1}},
        {"dead note missed",
         written(1, 40, true),
         {52, 1},
         {lowest12},
         Verdict::of(Kind::missedMute),
         {0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {"dead note marked",
         written(1, 40, true),
         {52, 1, true},
         {lowest12},
         Verdict::of(Kind::right),
         {0, 0, 0, 0, 0, 1, 1, 0, 0}},
        {"no open string written",
         written(1, 40),
         {40, 1},
         {TabPosition{2, 7}},
         Verdict::of(Kind::right),
         {1, 1, 0, 0, 0, 0, 0, 1, 0}},
        {"no position", e2, {40, 1}, {std::nullopt}, Verdict::of(Kind::right), {1, 1, 0, 0, 0, 0, 0, 1, 0}},
        {"positions too short", e2, {40, 1}, {}, Verdict::of(Kind::right), {1, 1, 0, 0, 0, 0, 0, 1, 0}},
        {"string past the tuning",
         e2,
         {40, 1},
         {TabPosition{4, 0}},
         Verdict::of(Kind::right),
         {1, 1, 0, 0, 0, 0, 0, 1, 0}},
        {"negative string",
         e2,
         {40, 1},
         {TabPosition{-1, 0}},
         Verdict::of(Kind::right),
         {1, 1, 0, 0, 0, 0, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto detected = playedNotes({c.played});
        // Reference and detected note both lie at 1 s, so the match is certain and only the
        // verdict varies.
        const auto result = evaluated(detected, referenceOf({c.reference}, true), c.positions);
        EXPECT_EQ(verdictOf(result, detected[0]), c.verdict);
        EXPECT_EQ((Counts{result.pitchChecked, result.pitchRight, result.tabChecked, result.stringRight,
                          result.tabRight, result.deadFound, result.deadMarked, result.realFound,
                          result.realMarked}),
                  c.counts);
        // A note counts as found once its onset matches, even with the wrong pitch or mute.
        EXPECT_EQ(result.found, 1);
        // The expected and written mutes are totals of the untimed mode and stay zero for a timed
        // reference.
        EXPECT_EQ(result.mutesExpected, 0);
        EXPECT_EQ(result.mutesWritten, 0);
    }
}

TEST(TakeEvaluationTest, TimedTotalsMedianErrorAndStyles)
{
    auto slap = written(1, 40);
    slap.style = "SL";
    auto slapMissed = written(3, 45);
    slapMissed.style = "SL";
    auto pop = written(2, 43);
    pop.style = "PO";
    const auto reference = referenceOf({slap, pop, slapMissed, written(4, 40, true), written(5, 47)}, true);
    // In turn these are 0.02, 0.01, 0.04 and 0.03 s off their references. The last one, at 6 s,
    // has no partner, and the 45 written at 3 s is never played.
    const auto detected = playedNotes({{40, 1.02}, {43, 1.99}, {40, 4.04}, {47, 5.03}, {50, 6}});
    const auto result = evaluated(detected, reference);

    EXPECT_TRUE(result.isTimed);
    ASSERT_TRUE(result.medianOnsetError);
    EXPECT_NEAR(*result.medianOnsetError, 0.03, 1e-9); // of 0.01, 0.02, 0.03, 0.04: the upper middle
    // The second number counts the notes written in a style, the first those matched. SL is
    // written at 1 and 3 s and only the first is played, hence {1, 2}.
    EXPECT_EQ(result.byStyle,
              (std::map<std::string, TakeEvaluation::StyleCount>{{"PO", {1, 1}}, {"SL", {1, 2}}}));
    EXPECT_EQ(result.missing, (std::vector<TakeEvaluation::Missing>{{3, 45, false}}));
    EXPECT_EQ(result.annotated, 5);
    // The four found are three real notes and the dead one at 4 s, which counts towards the total
    // as well.
    EXPECT_EQ(result.found, 4);
    EXPECT_EQ(result.extra, 1);
    EXPECT_EQ(result.realFound, 3);
    EXPECT_EQ(result.deadFound, 1);
    EXPECT_EQ(result.rhythmChecked, 0);
    // Four of the five detected notes match, and four of the five written ones are found, so both
    // shares and their harmonic mean are 0.8.
    EXPECT_DOUBLE_EQ(result.precision(), 0.8);
    EXPECT_DOUBLE_EQ(result.recall(), 0.8);
    EXPECT_DOUBLE_EQ(result.fMeasure(), 0.8);

    // A missed dead note is listed with its flag set. With no pair there is no onset error, so the
    // median is empty instead of zero.
    auto deadMissed = evaluated({}, referenceOf({written(1, 40, true)}, true));
    EXPECT_EQ(deadMissed.missing, (std::vector<TakeEvaluation::Missing>{{1, 40, true}}));
    EXPECT_FALSE(deadMissed.medianOnsetError);
    EXPECT_EQ(deadMissed.found, 0);
}

TEST(TakeEvaluationTest, EmptyResultsScoreZero)
{
    for (const bool timed : {true, false}) {
        // All counts are zero here. The ratios must come out as 0, not as the NaN that 0 / 0 would
        // give.
        const TakeEvaluation::Result empty(timed);
        EXPECT_EQ(empty.isTimed, timed);
        EXPECT_EQ(empty.precision(), 0);
        EXPECT_EQ(empty.recall(), 0);
        EXPECT_EQ(empty.fMeasure(), 0);
        const auto nothing = evaluated({}, referenceOf({}, timed));
        EXPECT_EQ(nothing.isTimed, timed);
        EXPECT_TRUE(nothing.verdicts.empty());
        EXPECT_EQ(nothing.fMeasure(), 0);
    }
}

TEST(TakeEvaluationTest, UntimedAlignmentByPitchPlacesWhatIsMissing)
{
    // Reference onsets in quarter notes; the verdicts by detected note, none where it gets none.
    struct Case {
        const char* name;
        std::vector<ReferenceScore::Note> reference;
        std::vector<Played> detected;
        std::vector<std::optional<Verdict>> verdicts;
        std::vector<TakeEvaluation::Missing> missing;
        // In the rows these come last, in this order, after the verdicts and the missing notes.
        std::int64_t found, extra, annotated, mutesExpected, mutesWritten;
    };
    const auto right = Verdict::of(Kind::right);
    const auto extra = Verdict::of(Kind::extra);
    const auto falseMute = Verdict::of(Kind::falseMute);
    // A missing note between two pairs is placed by its share of their distance in the score: a
    // quarter note after 0 out of 4 lies a quarter of the way from 1.0 to 3.0 s, at 1.5 s. If the
    // pairs share one onset there is no distance to divide by, and it goes halfway. Outside the
    // pairs it lies 0.1 s before the first or after the last, but never below zero: 0.5 gives 0.4,
    // while 0.05 gives 0. Without any pair it is placed at 0.
    const std::vector<Case> cases{
        {"a missing note halfway between its neighbours",
         {written(0, 40), written(1, 43), written(2, 45)},
         {{40, 1.0}, {45, 2.0}},
         {right, right},
         {{1.5, 43, false}},
         2,
         0,
         3,
         0,
         0},
        {"placed by its share of the score",
         {written(0, 40), written(1, 43), written(4, 45)},
         {{40, 1.0}, {45, 3.0}},
         {right, right},
         {{1.5, 43, false}},
         2,
         0,
         3,
         0,
         0},
        {"neighbours at one onset go halfway",
         {written(1, 40), written(1, 43), written(1, 45)},
         {{40, 1.0}, {45, 2.0}},
         {right, right},
         {{1.5, 43, false}},
         2,
         0,
         3,
         0,
         0},
        {"a tie drops the detected note",
         {written(0, 40), written(1, 43)},
         {{43, 1.0}, {40, 2.0}},
         {extra, right},
         {{2.1, 43, false}},
         1,
         1,
         2,
         0,
         0},
        {"missing before the first pair",
         {written(0, 38), written(1, 40)},
         {{40, 0.5}},
         {right},
         {{0.4, 38, false}},
         1,
         0,
         2,
         0,
         0},
        {"never placed before the start",
         {written(0, 38), written(1, 40)},
         {{40, 0.05}},
         {right},
         {{0, 38, false}},
         1,
         0,
         2,
         0,
         0},
        {"nothing aligned", {written(0, 38)}, {{50, 0.5}}, {extra}, {{0, 38, false}}, 0, 1, 1, 0, 0},
        {"nothing detected", {written(0, 38)}, {}, {}, {{0, 38, false}}, 0, 0, 1, 0, 0},
        {"a mute against a score without dead notes",
         {written(0, 40), written(1, 43)},
         {{40, 1.0}, {40, 1.2, true}, {43, 1.5}},
         {right, falseMute, right},
         {},
         2,
         0,
         2,
         0,
         1},
        {"a mute against a score with a dead note",
         {written(0, 40), written(0.5, 40, true), written(1, 43)},
         {{40, 1.0}, {40, 1.2, true}, {43, 1.5}},
         {right, std::nullopt, right},
         {},
         2,
         0,
         2,
         1,
         1},
        {"reference only dead", {written(0, 40, true)}, {{40, 1.0}}, {extra}, {}, 0, 1, 0, 1, 0},
    };
    // Dead notes and mutes stay out of the alignment and are only counted. A muted note is a false
    // mute if the score has no dead notes, but gets no verdict if it has one, as its partner isn't
    // known. It is never extra, and a dead note is neither annotated nor missing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto detected = playedNotes(c.detected);
        const auto result = evaluated(detected, referenceOf(c.reference, false));
        EXPECT_FALSE(result.isTimed);
        // Notes of different pitch are never paired, so 50 against 38 gives one extra and one
        // missing note instead of a wrong pitch. Where crossing notes allow only one pair, 43 then
        // 40 against 40 then 43, the later detected note wins.
        for (std::size_t i = 0; i < detected.size(); ++i)
            EXPECT_EQ(verdictOf(result, detected[i]), c.verdicts[i]) << "detected note " << i;
        ASSERT_EQ(result.missing.size(), c.missing.size());
        for (std::size_t k = 0; k < c.missing.size(); ++k) {
            EXPECT_NEAR(result.missing[k].time, c.missing[k].time, 1e-9);
            EXPECT_EQ(result.missing[k].pitch, c.missing[k].pitch);
            EXPECT_FALSE(result.missing[k].isDead);
        }
        EXPECT_EQ(result.found, c.found);
        // Pairs agree in pitch by construction, so these three counts are the same number. Pitch
        // is checked against every annotated note, so one that is missing lowers the share.
        EXPECT_EQ(result.pitchRight, c.found);
        EXPECT_EQ(result.realFound, c.found);
        EXPECT_EQ(result.extra, c.extra);
        EXPECT_EQ(result.annotated, c.annotated);
        EXPECT_EQ(result.pitchChecked, c.annotated);
        EXPECT_EQ(result.mutesExpected, c.mutesExpected);
        EXPECT_EQ(result.mutesWritten, c.mutesWritten);
        EXPECT_EQ(result.deadFound + result.deadMarked + result.realMarked, 0);
        // Quarter notes can't be compared with seconds, so no onset error exists in this mode.
        EXPECT_FALSE(result.medianOnsetError);
        EXPECT_TRUE(result.byStyle.empty());
    }
}

TEST(TakeEvaluationTest, UntimedPairsAreCheckedOnTheNeck)
{
    auto onString = [](double onset, std::int64_t pitch, std::int64_t openString, std::int64_t fret) {
        auto note = written(onset, pitch);
        note.openString = openString;
        note.fret = fret;
        return note;
    };
    // The second note is 45 = 33 + 12 as written but played as 28 + 17, and the third is 43 = 38 +
    // 5 but played as 33 + 10. Same pitch on another string makes both a wrong string.
    const auto reference = referenceOf(
        {onString(0, 40, 28, 12), onString(1, 45, 33, 12), onString(2, 43, 38, 5), written(3, 40)}, false);
    const auto detected = playedNotes({{40, 1}, {45, 1.5}, {43, 2}, {40, 2.5}});
    const auto result =
        evaluated(detected, reference,
                  {TabPosition{3, 12}, TabPosition{3, 17}, TabPosition{2, 10}, TabPosition{3, 12}});
    EXPECT_EQ(verdictOf(result, detected[0]), Verdict::of(Kind::right));
    EXPECT_EQ(verdictOf(result, detected[1]), Verdict::of(Kind::wrongString));
    EXPECT_EQ(verdictOf(result, detected[2]), Verdict::of(Kind::wrongString));
    EXPECT_EQ(verdictOf(result, detected[3]), Verdict::of(Kind::right));
    // The fourth note has no string written, so it is right without being checked and only three
    // count here.
    EXPECT_EQ(result.tabChecked, 3);
    EXPECT_EQ(result.stringRight, 1);
    EXPECT_EQ(result.tabRight, 1);
}

TEST(TakeEvaluationTest, UntimedRhythmIsCheckedInBeats)
{
    struct Case {
        const char* name;
        std::optional<double> beat;
        double writtenGap; // quarter notes
        bool timesKnown;
        bool secondTimeKnown;
        std::int64_t checked, right;
    };
    // The times are 0.5 s apart, which at a beat of 0.5 s is one quarter note. A written gap of
    // 1.015 is near enough, 1.03 isn't. A missing or zero beat, or a pair with a time missing, is
    // not checked at all and so doesn't count as wrong.
    const std::vector<Case> cases{
        {"a beat apart as written", 0.5, 1.0, true, true, 1, 1},
        {"written a little longer", 0.5, 1.03, true, true, 1, 0},
        {"within the tolerance", 0.5, 1.015, true, true, 1, 1},
        {"no beat", std::nullopt, 1.0, true, true, 0, 0},
        {"a zero beat", 0.0, 1.0, true, true, 0, 0},
        {"no quantised times", 0.5, 1.0, false, false, 0, 0},
        {"one note without a time", 0.5, 1.0, true, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // As played, the notes are 0.47 s or 0.94 beats apart, which would fail against a written
        // gap of 1. The check passes only because it uses the quantised times from the map.
        const auto detected = playedNotes({{40, 1.02}, {43, 1.49}});
        std::unordered_map<Uuid, double> times;
        if (c.timesKnown)
            times[detected[0].id()] = 1.0;
        if (c.secondTimeKnown)
            times[detected[1].id()] = 1.5;
        // The score starts at quarter note 2 while the times start at 1.0 s, so only the gap
        // between the notes can agree, not their positions.
        const auto result = evaluated(
            detected, referenceOf({written(2, 40), written(2 + c.writtenGap, 43)}, false), {}, times, c.beat);
        EXPECT_EQ(result.rhythmChecked, c.checked);
        EXPECT_EQ(result.rhythmRight, c.right);
    }
}

TEST(TakeEvaluationTest, TimedReferenceIgnoresTimesAndBeat)
{
    // Everything a rhythm check needs is given here, and the gaps would even fit. The timed
    // reference alone must keep the check from running.
    const auto detected = playedNotes({{40, 1.0}, {43, 1.5}});
    const std::unordered_map<Uuid, double> times{{detected[0].id(), 1.0}, {detected[1].id(), 1.5}};
    const auto result =
        evaluated(detected, referenceOf({written(1.0, 40), written(1.5, 43)}, true), {}, times, 0.5);
    EXPECT_EQ(result.rhythmChecked, 0);
    EXPECT_EQ(result.found, 2);
}

} // namespace
} // namespace qv
