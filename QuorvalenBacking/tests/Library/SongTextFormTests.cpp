/*
 * Writes songs as plain text, headers first and chart after, and reads such text back. Reading
 * takes defaults for what the headers leave out or state badly, and can list the names of replaced
 * values. Bad headers still give a song, while text without a readable chart gives none.
 */
#include "SongFixtures.h"

#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Library/SongTextForm.h"

#include <clocale>

namespace qv {
namespace {

using test::sampleSong;

// In order: title, style, tempo, keys. They differ from the sample song's values, so a fallback is
// easy to tell from a value that was read.
const songtext::Defaults textDefaults{"Untitled", "jazz", 100, "organ"};

// A failed read is recorded and a default song returned, so the remaining checks of the test still
// run.
BackingSong readSong(std::string_view text)
{
    auto song = songtext::read(text, textDefaults, test::fixedDate(0));
    EXPECT_TRUE(song) << text;
    return song.value_or(BackingSong{});
}

TEST(SongTextForm, WritesHeadersThenTheChart)
{
    BackingSong song = sampleSong();
    song.key = KeySignature(-1, true);
    // Tempos are written as whole numbers, so 99.5 comes out as 100.
    song.tempo = 99.5;
    EXPECT_EQ(songtext::write(song), "Title: Blues in F\nStyle: blues\nTempo: 100\nKey: Dm\nMeter: 4/4\n"
                                         + chartText(song.chart) + "\n");
    // The exact text above has no Form line; the header appears once the chart has a form.
    song.chart.form = std::vector<std::string>{"A", "B", "A"};
    EXPECT_NE(songtext::write(song).find("\nForm: A, B, A\n"), std::string::npos);
}

TEST(SongTextForm, RoundTripsTheWrittenSong)
{
    BackingSong song = sampleSong();
    song.chart =
        test::chartFromText("[Verse] | Cm7 | F7 | [Chorus:full,crash] | Ab | G7 Break |", Meter::twelveEight);
    song.chart.form = std::vector<std::string>{"Verse", "Chorus", "Verse"};
    song.key = KeySignature(-3, true);
    song.style = "funk";
    // Comes back as 97, because the text holds the rounded tempo.
    song.tempo = 97.4;
    const BackingSong read = readSong(songtext::write(song));
    EXPECT_EQ(read.title, song.title);
    EXPECT_EQ(read.style, "funk");
    EXPECT_EQ(read.key, song.key);
    EXPECT_EQ(read.tempo, 97);
    EXPECT_EQ(read.chart, song.chart);
    // Keys are not part of the text, so the default "organ" replaces the sample's "rhodes".
    EXPECT_EQ(read.keys, "organ");
    EXPECT_EQ(read.bass, "style");
    EXPECT_EQ(read.transposition, 0);
}

TEST(SongTextForm, KeyNames)
{
    // Checked in both directions. The number counts sharps, or flats when negative, and the flag
    // selects the minor name: one flat is F major or D minor.
    const std::vector<std::pair<KeySignature, std::string>> written{{KeySignature(0), "C"},
                                                                    {KeySignature(-7), "Cb"},
                                                                    {KeySignature(7), "C#"},
                                                                    {KeySignature(-1, true), "Dm"},
                                                                    {KeySignature(6, true), "D#m"}};
    for (const auto& [key, name] : written) {
        EXPECT_EQ(songtext::keyName(key), name);
        EXPECT_EQ(songtext::parseKeyName(name), key) << name;
    }
    // Spellings that are read but not written: the Unicode flat and sharp signs are accepted. A
    // lower-case tonic, a leading space and the German H are not.
    const std::vector<std::pair<std::string, std::optional<KeySignature>>> read{
        {"Bbm", KeySignature(-5, true)},
        {"E♭", KeySignature(-3)},
        {"F♯m", KeySignature(3, true)},
        {"H", std::nullopt},
        {"bb", std::nullopt},
        {" Bb", std::nullopt}};
    for (const auto& [name, key] : read) {
        EXPECT_EQ(songtext::parseKeyName(name), key) << name;
    }
}

TEST(SongTextForm, HeaderValuesAndTheirFallbacks)
{
    // The headers are put before a fixed chart with sections A and B, and check looks at the song
    // that results.
    struct Case {
        std::string headers;
        std::function<void(const BackingSong&)> check;
    };
    // Numbers are held between 40 and 300, and nan ends at 40, but "120 bpm" is no number as a
    // whole and gives the default 100. Header names and styles ignore case, with the style stored
    // in its own spelling. A drum play is kept under rock and dropped under blues. The last header
    // wins when one is repeated.
    const std::vector<Case> cases{
        {"Tempo: 500", [](const auto& s) { EXPECT_EQ(s.tempo, 300); }},
        {"tempo: 20", [](const auto& s) { EXPECT_EQ(s.tempo, 40); }},
        {"Tempo: 1.2e2", [](const auto& s) { EXPECT_EQ(s.tempo, 120); }},
        {"Tempo: nan", [](const auto& s) { EXPECT_EQ(s.tempo, 40); }},
        {"Tempo: 120 bpm", [](const auto& s) { EXPECT_EQ(s.tempo, 100); }},
        {"KEY: Bbm", [](const auto& s) { EXPECT_EQ(s.key, KeySignature(-5, true)); }},
        {"Key: H", [](const auto& s) { EXPECT_EQ(s.key, KeySignature::cMajor()); }},
        {"Style: FUNK", [](const auto& s) { EXPECT_EQ(s.style, "funk"); }},
        {"Style: popballad", [](const auto& s) { EXPECT_EQ(s.style, "popBallad"); }},
        {"Style: EVEN8",
         [](const auto& s) {
             // "even8" names a drum play rather than a style, so it sets both the style it belongs
             // to and the play.
             EXPECT_EQ(s.style, "rock");
             EXPECT_EQ(s.sound->drumPlay, "even8");
         }},
        {"Style: polka", [](const auto& s) { EXPECT_EQ(s.style, "jazz"); }},
        {"Style: rock\nplay: even8", [](const auto& s) { EXPECT_EQ(s.sound->drumPlay, "even8"); }},
        {"Style: blues\nplay: even8", [](const auto& s) { EXPECT_FALSE(s.sound); }},
        {"Title:\nMeter: 3/4",
         [](const auto& s) {
             // The empty title takes the default, and the Meter line after it is still read as a
             // header.
             EXPECT_EQ(s.title, "Untitled");
             EXPECT_EQ(s.chart.meter, Meter::threeFour);
         }},
        {"Meter: 3/x", [](const auto& s) { EXPECT_EQ(s.chart.meter, Meter::fourFour); }},
        {"Title: First\nTitle: Second", [](const auto& s) { EXPECT_EQ(s.title, "Second"); }},
        {"Form: A, , B,",
         [](const auto& s) {
             // Empty entries between commas are skipped. The names must be sections of the chart:
             // "A, Coda" in the next case drops the whole form.
             EXPECT_EQ(s.chart.form, (std::vector<std::string>{"A", "B"}));
         }},
        {"Form: A, Coda", [](const auto& s) { EXPECT_FALSE(s.chart.form); }},
        {"Form:", [](const auto& s) { EXPECT_FALSE(s.chart.form); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headers);
        c.check(readSong(c.headers + "\n[A] | C | F | [B] | G | C |\n"));
    }
}

// The app runs under the user's locale; a header's number keeps its '.' under a comma locale.
TEST(SongTextForm, HeaderNumbersIgnoreTheLocalesDecimalMark)
{
    // Copied into a string because later setlocale calls may overwrite the buffer the pointer
    // refers to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    // Systems spell the encoding differently; the first locale that is installed gets used.
    for (const char* name : {"fr_FR.UTF-8", "de_DE.UTF-8", "fr_FR.utf8", "de_DE.utf8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            comma = name;
            break;
        }
    }
    if (comma == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    }
    const BackingSong point = readSong("Tempo: 120.5\n[A] | C |\n");
    const BackingSong written = readSong("Tempo: 120,5\n[A] | C |\n");
    // Put back before the checks, so the comma locale does not reach the tests that follow.
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(point.tempo, 120.5) << comma;
    EXPECT_EQ(written.tempo, 100) << "a comma is no decimal mark in a file";
}

TEST(SongTextForm, NamesTheHeadersWhoseValuesWereReplaced)
{
    struct Case {
        std::string headers;
        std::vector<std::string> adjusted;
    };
    // "120.0" counts as unchanged. The names come in a fixed order, not that of the text: Meter
    // stands before Tempo in one case, yet Tempo is listed first.
    const std::vector<Case> cases{
        {"Tempo: 120\nKey: F\nMeter: 3/4", {}},
        {"Tempo: 120.0", {}},
        {"Tempo: nan", {"Tempo"}},
        {"Tempo: -1", {"Tempo"}},
        {"Tempo: 0", {"Tempo"}},
        {"Tempo: 1e308", {"Tempo"}},
        {"Tempo: fast", {"Tempo"}},
        {"Key: H", {"Key"}},
        {"Meter: 0/0\nTempo: 500", {"Tempo", "Meter"}},
        {"Meter: 99/1", {"Meter"}},
        {"Meter: -4/4", {"Meter"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> adjusted;
        ASSERT_TRUE(songtext::read(c.headers + "\n| C |\n", textDefaults, test::fixedDate(0), &adjusted))
            << c.headers;
        EXPECT_EQ(adjusted, c.adjusted) << c.headers;
    }
}

TEST(SongTextForm, SectionLevelsBeyondTheMixerAreNamedAfterTheHeaders)
{
    std::vector<std::string> adjusted;
    const auto song = songtext::read("Tempo: 500\n[A:drums.vol=400] F7 | Bb7 | F7 | C7 |\n", textDefaults,
                                     test::fixedDate(0), &adjusted);
    ASSERT_TRUE(song);
    // The section's 400 is held at 12, and the setting is named as it was written, after the
    // headers.
    EXPECT_EQ(song->chart.bars[0].drums->levels, (std::map<std::string, double>{{"drums", 12}}));
    EXPECT_EQ(adjusted, (std::vector<std::string>{"Tempo", "drums.vol"}));
}

TEST(SongTextForm, CommentsBlankLinesAndLateHeaders)
{
    // Lines starting with '#' and blank lines are skipped before and inside the chart, and the
    // carriage return at the end does no harm, so the two chart lines join into one chart.
    const BackingSong split = readSong("# exported\nTitle: Split\n\n| C | F |\n# between\n\n| G | C |\r\n");
    EXPECT_EQ(split.chart, test::chartFromText("| C | F | | G | C |"));

    // A space before the colon makes no header, and everything after it is chart text.
    EXPECT_FALSE(songtext::read("Tempo : 120\nKey: F\n| C |", textDefaults, test::fixedDate(0)));
}

TEST(SongTextForm, TextsWithoutAChartGiveNoSong)
{
    // Headers alone, chords without bar lines, and empty text hold no chart. The last text has
    // bars, but one word that cannot be read refuses it as a whole.
    for (const std::string text :
         {"Title: Only headers\nTempo: 120\n", "C F G C", "", "| C | D.S.al.Fine |"}) {
        EXPECT_FALSE(songtext::read(text, textDefaults, test::fixedDate(0))) << text;
    }
}

TEST(SongTextForm, SectionsSwitchedOffReadAsTacetDrums)
{
    const BackingSong song = readSong("[Intro:off] | C | G | [Verse:soft] | Am | F |");
    // Writing the chart again shows that the switched-off section survived reading.
    const auto written = chartText(song.chart);
    EXPECT_NE(written.find("[Intro:off]"), std::string::npos) << written;
}

} // namespace
} // namespace qv
