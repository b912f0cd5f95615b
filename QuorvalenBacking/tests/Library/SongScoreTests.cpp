/*
 * Converts songs to scores and back and checks positions, tempos, limits and identity. A score
 * counts measures and beats from 1 and its tempo in quarter notes; a chart counts bars and pulses
 * from 0 and its tempo in pulses of the meter, so most expected numbers come from changing between
 * the two. On the way back a chart is made from the score first, and the song is then built from
 * the score and that chart.
 */
#include "SongFixtures.h"

#include "QuorvalenBacking/Chart/ChartUnfolding.h"
#include "QuorvalenBacking/Library/SongScore.h"

namespace qv {
namespace {

using test::sampleSong;

// Gives the symbol as text, or nothing for an empty place, so a single comparison covers both.
std::optional<std::string> chordOn(const Score& score, std::int64_t measure, std::int64_t beat)
{
    const auto entry = score.grid.chordAt(measure, beat);
    return entry ? std::optional(entry->symbol()) : std::nullopt;
}

TEST(SongScore, MetresPlaceChordsOnTheirBeats)
{
    // Holds a chart, where its symbol must land in the score, and the time signature the score
    // must get.
    struct Case {
        const char* chart;
        Meter meter;
        std::int64_t measure;
        std::int64_t beat;
        std::string symbol;
        int beats;
        RhythmicValue unit;
    };
    // Compound meters pulse in dotted beats: in 6/8 the second pulse starts on eighth 4, in 12/8
    // the third starts on eighth 7 (2 x 3 + 1). The 7/16 chart is laid into 4/4 measures; its
    // second bar is still measure 2, with G on beat 2.
    const std::vector<Case> cases{
        {"| C . G . |", Meter::fourFour, 1, 3, "G", 4, RhythmicValue::quarter},
        {"| C G |", Meter::sixEight, 1, 4, "G", 6, RhythmicValue::eighth},
        {"| C . G . |", Meter::twelveEight, 1, 7, "G", 12, RhythmicValue::eighth},
        {"| C | D . G . |", Meter{7, 16, 7, 2}, 2, 2, "G", 4, RhythmicValue::quarter},
    };
    for (const auto& c : cases) {
        BackingSong song = sampleSong();
        song.chart = test::chartFromText(c.chart, c.meter);
        const Score score = scoreFromSong(song, "standard", std::nullopt, test::fixedDate(0));
        EXPECT_EQ(chordOn(score, c.measure, c.beat), c.symbol) << c.chart;
        EXPECT_EQ(score.tempo.signature().beats(), c.beats) << c.chart;
        EXPECT_EQ(score.tempo.signature().unit(), c.unit) << c.chart;
    }
}

TEST(SongScore, TemposAreQuarterNotesWithinTheScoreRange)
{
    // Song tempo, meter, expected quarter notes a minute. 1000 and 5 are held to the score's
    // bounds of 400 and 20. In 6/8 a pulse lasts one and a half quarters, so 60 becomes 90.
    const std::vector<std::tuple<double, Meter, double>> cases{{1000, Meter::fourFour, 400},
                                                               {5, Meter::fourFour, 20},
                                                               {60, Meter::sixEight, 90},
                                                               {120, Meter::fourFour, 120}};
    for (const auto& [tempo, meter, bpm] : cases) {
        BackingSong song = sampleSong();
        song.chart = test::chartFromText("| C |", meter);
        song.tempo = tempo;
        EXPECT_DOUBLE_EQ(scoreFromSong(song, "standard", std::nullopt, test::fixedDate(0)).tempo.bpm(), bpm)
            << tempo;
    }
}

TEST(SongScore, NoChordLeavesItsPlaceEmptyAndTheBassLineIsTheStart)
{
    BackingSong song = sampleSong("Song title");
    song.chart = test::chartFromText("| N.C. | n.c. |");
    song.key = KeySignature(2);
    const Score plain = scoreFromSong(song, "fiveString", std::nullopt, test::fixedDate(0));
    // "N.C." leaves the grid empty at its place. The lower-case spelling is not taken for it and
    // stays as a chord symbol, as the next check shows.
    EXPECT_FALSE(chordOn(plain, 1, 1));
    EXPECT_EQ(chordOn(plain, 2, 1), "n.c.");
    EXPECT_EQ(plain.tuningID, "fiveString");
    EXPECT_EQ(plain.keySignature, KeySignature(2));
    EXPECT_EQ(plain.title, "Song title");

    ScoreContent lineContent;
    lineContent.title = "Old line";
    // Differs from the song's 112, so the check below can tell whose tempo was kept.
    lineContent.tempo = Tempo(77);
    const Score line(Uuid::random(), lineContent);
    // With a bass line given, the result is that score carried on: it keeps the line's ID and
    // tempo and takes title and chords from the song.
    const Score built = scoreFromSong(song, "standard", line, test::fixedDate(0));
    EXPECT_EQ(built.id(), line.id());
    EXPECT_EQ(built.title, "Song title");
    EXPECT_EQ(built.tempo.bpm(), 77);
    EXPECT_EQ(chordOn(built, 2, 1), "n.c.");
}

// Builds a score with a random ID and the given chords, placed by measure and beat counted from 1.
// The bpm counts quarter notes whatever the signature. The key is fixed at two flats, minor.
Score scoreWithChords(TimeSignature signature,
                      std::vector<std::tuple<std::int64_t, std::int64_t, std::string>> chords,
                      std::string title = "Autumn", double bpm = 120)
{
    ScoreContent content;
    content.title = std::move(title);
    content.tempo = Tempo(bpm, signature);
    content.keySignature = KeySignature(-2, true);
    for (const auto& [measure, beat, symbol] : chords)
        content.grid.setChord(symbol, measure, beat);
    return Score(Uuid::random(), std::move(content));
}

TEST(SongScore, ScoresBecomeChartsOrAreRefusedForAReason)
{
    // An empty problem means that a chart is expected; meter and bars are compared in that case
    // alone. Bars list their chords as pulse from 0 and symbol.
    struct Case {
        TimeSignature signature;
        std::vector<std::tuple<std::int64_t, std::int64_t, std::string>> chords;
        std::optional<std::string> problem;
        std::string meter;
        std::vector<std::vector<std::pair<std::int64_t, std::string>>> bars;
    };
    // An empty grid is refused, as are signatures in wholes or thirty-seconds. A chart runs to the
    // measure of the last chord and keeps the gaps: chords in measures 1 and 3 give three bars,
    // the second empty.
    const std::vector<Case> cases{
        {TimeSignature::fourFour(), {}, "scores.toBackTrack.noGrid", "", {}},
        {TimeSignature(3, RhythmicValue::whole), {{1, 1, "C"}}, "scores.toBackTrack.meter", "", {}},
        {TimeSignature(4, RhythmicValue::thirtySecond), {{1, 1, "C"}}, "scores.toBackTrack.meter", "", {}},
        {TimeSignature::fourFour(),
         {{1, 1, "C"}, {1, 3, "G7"}, {3, 1, "F"}},
         std::nullopt,
         "4/4",
         {{{0, "C"}, {2, "G7"}}, {}, {{0, "F"}}}},
        // Six eighths pulse in two: beat 4 is the second pulse, beat 6 still lies in it.
        {TimeSignature(6, RhythmicValue::eighth),
         {{1, 1, "Am"}, {1, 4, "E7"}, {2, 6, "Dm"}},
         std::nullopt,
         "6/8",
         {{{0, "Am"}, {1, "E7"}}, {{1, "Dm"}}}},
        {TimeSignature(3, RhythmicValue::quarter), {{2, 2, "Bb"}}, std::nullopt, "3/4", {{}, {{1, "Bb"}}}},
        // Three halves pulse in quarters: beats 1 to 3 land on pulses 0, 2 and 4.
        {TimeSignature(3, RhythmicValue::half),
         {{1, 1, "C"}, {1, 2, "D"}, {1, 3, "E"}},
         std::nullopt,
         "3/2",
         {{{0, "C"}, {2, "D"}, {4, "E"}}}},
        {TimeSignature(2, RhythmicValue::half), {{1, 2, "F"}}, std::nullopt, "2/2", {{{2, "F"}}}},
    };
    for (const auto& c : cases) {
        const Score score = scoreWithChords(c.signature, c.chords);
        EXPECT_EQ(backTrackProblem(score), c.problem) << c.meter;
        const auto chart = chartFromScore(score);
        // The stated problem and the conversion have to agree: a chart exists exactly when no
        // problem is named.
        ASSERT_EQ(chart.has_value(), !c.problem) << c.meter;
        if (!chart)
            continue;
        EXPECT_EQ(chart->title, "Autumn");
        EXPECT_EQ(chart->meter.description(), c.meter);
        ASSERT_EQ(chart->bars.size(), c.bars.size()) << c.meter;
        for (std::size_t bar = 0; bar < c.bars.size(); ++bar) {
            std::vector<std::pair<std::int64_t, std::string>> got;
            for (const auto& chord : chart->bars[bar].chords)
                got.emplace_back(chord.beat, chord.symbol);
            EXPECT_EQ(got, c.bars[bar]) << c.meter << " bar " << bar;
        }
    }
}

TEST(SongScore, ChartTempoCountsPulsesOfTheScoreTempo)
{
    // Signature, score tempo, chart tempo. At 90 quarters a minute 6/8 has 60 dotted pulses (90 /
    // 1.5), 2/2 pulses in quarters and keeps 120, and 7/8 pulses in eighths, so 60 doubles to 120.
    const std::vector<std::tuple<TimeSignature, double, double>> cases{
        {TimeSignature::fourFour(), 96, 96},
        {TimeSignature(6, RhythmicValue::eighth), 90, 60},
        {TimeSignature(2, RhythmicValue::half), 120, 120},
        {TimeSignature(7, RhythmicValue::eighth), 60, 120},
    };
    for (const auto& [signature, bpm, tempo] : cases) {
        const auto chart = chartFromScore(scoreWithChords(signature, {{1, 1, "C"}}, "T", bpm));
        ASSERT_TRUE(chart);
        EXPECT_DOUBLE_EQ(chart->tempo.value_or(0), tempo) << bpm;
    }
}

TEST(SongScore, AChartStopsAtTheBarLimitAndCountsTheChordsLeftOut)
{
    const std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> cases{
        // last measure, bars of the chart, chords left out
        {3, 3, 0},
        {playedBarLimit, playedBarLimit, 0},
        {playedBarLimit + 1, playedBarLimit, 1},
        {100'000, playedBarLimit, 1},
    };
    for (const auto& [last, bars, left] : cases) {
        // One chord opens the score and one sits in the last measure, so passing the limit loses a
        // single chord however far out it lies.
        const Score score = scoreWithChords(TimeSignature::fourFour(), {{1, 1, "C"}, {last, 1, "G"}});
        const auto chart = chartFromScore(score);
        ASSERT_TRUE(chart) << last;
        EXPECT_EQ(static_cast<std::int64_t>(chart->bars.size()), bars) << last;
        EXPECT_EQ(chart->bars.front().chords.front().symbol, "C") << last;
        // Past the limit the chart is still filled up to it with empty bars; its last bar lacks a
        // chord exactly when the G was left out.
        EXPECT_EQ(chart->bars.back().chords.empty(), left > 0) << last;
        EXPECT_EQ(chordsPastBarLimit(score), left) << last;
    }
}

TEST(SongScore, ANewSongFromAScoreTakesTheSessionsStyleAndLinksTheScore)
{
    const Score score = scoreWithChords(TimeSignature::fourFour(), {{1, 1, "Cm7"}}, "");
    const auto chart = chartFromScore(score);
    ASSERT_TRUE(chart);
    const Uuid line = Uuid::random();
    // The braces hold, in order, the song to replace, style, keys, fallback title, bass line ID
    // and whether to link the score. The score has an empty title, so the fallback is used.
    const BackingSong song = songFromScore(
        score, *chart, {std::nullopt, "funk", "organ", "Untitled Song", line, true}, test::fixedDate(5));
    EXPECT_EQ(song.title, "Untitled Song");
    EXPECT_EQ(song.style, "funk");
    EXPECT_EQ(song.keys, "organ");
    // Follows from the bass line ID passed in.
    EXPECT_EQ(song.bassMode(), BassMode::custom);
    EXPECT_EQ(song.bassLineID, line);
    EXPECT_EQ(song.linkedScoreID, score.id());
    EXPECT_EQ(song.bassVersion, 0);
    EXPECT_EQ(song.transposition, 0);
    EXPECT_EQ(song.key, score.keySignature);
    EXPECT_EQ(song.created, test::fixedDate(5));
}

TEST(SongScore, AReplacedSongKeepsItsIdentityAndSoundAndACopyHasNoLink)
{
    const Score score = scoreWithChords(TimeSignature::fourFour(), {{1, 1, "C"}}, "Tune");
    const auto chart = chartFromScore(score);
    ASSERT_TRUE(chart);
    // Stands for a song already made from a score. Its style, keys, sound and transposition differ
    // from what a fresh song would get, so the checks show which side won.
    BackingSong linked = sampleSong("Old");
    linked.sound = BackingSound{};
    linked.transposition = 3;
    const Uuid line = Uuid::random();
    // "funk" and "organ" are passed but must lose to the replaced song's "blues" and "rhodes"; the
    // title comes from the score.
    const BackingSong replaced =
        songFromScore(score, *chart, {linked, "funk", "organ", "", line, true}, test::fixedDate(9));
    EXPECT_EQ(replaced.id, linked.id);
    EXPECT_EQ(replaced.style, linked.style);
    EXPECT_EQ(replaced.keys, linked.keys);
    EXPECT_EQ(replaced.sound, linked.sound);
    EXPECT_EQ(replaced.transposition, 3);
    EXPECT_EQ(replaced.created, linked.created);
    EXPECT_EQ(replaced.title, "Tune");
    EXPECT_EQ(replaced.linkedScoreID, score.id());

    // With no song to replace the result gets a new ID, and the last flag leaves the link to the
    // score unset.
    const BackingSong copy =
        songFromScore(score, *chart, {std::nullopt, "rock", "piano", "", line, false}, test::fixedDate(9));
    EXPECT_NE(copy.id, linked.id);
    EXPECT_FALSE(copy.linkedScoreID);
}

} // namespace
} // namespace qv
