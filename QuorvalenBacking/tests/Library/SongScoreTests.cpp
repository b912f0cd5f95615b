#include "SongFixtures.h"

#include "QuorvalenBacking/Library/SongScore.h"

namespace qv {
namespace {

using test::sampleSong;

std::optional<std::string> chordOn(const Score& score, std::int64_t measure, std::int64_t beat)
{
    const auto entry = score.grid.chordAt(measure, beat);
    return entry ? std::optional(entry->symbol()) : std::nullopt;
}

TEST(SongScore, MetresPlaceChordsOnTheirBeats)
{
    struct Case {
        const char* chart;
        Meter meter;
        std::int64_t measure;
        std::int64_t beat;
        std::string symbol;
        int beats;
        RhythmicValue unit;
    };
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
    const std::vector<std::tuple<double, Meter, double>> cases{
        {1000, Meter::fourFour, 400}, {5, Meter::fourFour, 20}, {60, Meter::sixEight, 90}, {120, Meter::fourFour, 120}};
    for (const auto& [tempo, meter, bpm] : cases) {
        BackingSong song = sampleSong();
        song.chart = test::chartFromText("| C |", meter);
        song.tempo = tempo;
        EXPECT_DOUBLE_EQ(scoreFromSong(song, "standard", std::nullopt, test::fixedDate(0)).tempo.bpm(), bpm) << tempo;
    }
}

TEST(SongScore, NoChordLeavesItsPlaceEmptyAndTheBassLineIsTheStart)
{
    BackingSong song = sampleSong("Song title");
    song.chart = test::chartFromText("| N.C. | n.c. |");
    song.key = KeySignature(2);
    const Score plain = scoreFromSong(song, "fiveString", std::nullopt, test::fixedDate(0));
    EXPECT_FALSE(chordOn(plain, 1, 1));
    EXPECT_EQ(chordOn(plain, 2, 1), "n.c.");
    EXPECT_EQ(plain.tuningID, "fiveString");
    EXPECT_EQ(plain.keySignature, KeySignature(2));
    EXPECT_EQ(plain.title, "Song title");

    ScoreContent lineContent;
    lineContent.title = "Old line";
    lineContent.tempo = Tempo(77);
    const Score line(Uuid::random(), lineContent);
    const Score built = scoreFromSong(song, "standard", line, test::fixedDate(0));
    EXPECT_EQ(built.id(), line.id());
    EXPECT_EQ(built.title, "Song title");
    EXPECT_EQ(built.tempo.bpm(), 77);
    EXPECT_EQ(chordOn(built, 2, 1), "n.c.");
}

} // namespace
} // namespace qv
