/*
 * Imports two playlists from the shared corpora and checks the route from a link to a parsed
 * chart. imported() reads a file, finds its links, splits them into songs and parses each song's
 * grid as chart text, gathering the totals, titles and symbols that the tests compare. The chord
 * symbols are also parsed, displayed and parsed again. The fixture skips its tests when the corpus
 * folder is absent, so their bodies don't run without input.
 */
#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/IReal/IRealLinks.h"

#include <MusicTheory/NotationCore.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv::ireal {
namespace {

namespace fs = std::filesystem;

const fs::path corpus = fs::path(QV_CORPORA_DIR) / "ireal";

std::string fileText(const fs::path& path)
{
    // Binary mode hands the stored line ends to findLinks unchanged. A file that cannot be opened
    // gives an empty text, which the playlist test then sees as a count of 0 songs.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct PlaylistCount {
    std::vector<Song> songs;
    std::size_t imported = 0;
    std::size_t bars = 0;
    std::size_t chords = 0;
    std::vector<std::string> refused;
    std::vector<std::string> symbols;
};

PlaylistCount imported(const std::string& name)
{
    const std::string text = fileText(corpus / name);
    PlaylistCount count;
    for (const std::string& link : findLinks(text)) {
        for (Song& song : songs(link)) {
            // A meter that does not parse falls back to 4/4, so the song still reaches
            // parseChartText and ends up either imported or refused.
            const Meter meter = Meter::parse(song.meter).value_or(Meter::fourFour);
            const ParsedChart chart = parseChartText(song.grid, "", meter);
            if (const auto* read = std::get_if<ChordChart>(&chart)) {
                ++count.imported;
                count.bars += read->bars.size();
                for (const ChartBar& bar : read->bars) {
                    count.chords += bar.chords.size();
                    for (const ChartChord& chord : bar.chords) {
                        count.symbols.push_back(chord.symbol);
                    }
                }
            } else {
                count.refused.push_back(song.title);
            }
            // The move comes last because the grid and the title are still read above it.
            count.songs.push_back(std::move(song));
        }
    }
    return count;
}

class IRealCorpusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(corpus)) {
            GTEST_SKIP() << "the shared corpora are not beside the project (" << corpus << ")";
        }
    }
};

TEST_F(IRealCorpusTest, EverySongOfThePlaylistsImports)
{
    for (const auto& [name, songCount] : {std::pair{"blues50.txt", 54UL}, std::pair{"pop400.txt", 403UL}}) {
        const PlaylistCount count = imported(name);
        // Songs that cannot be read at all (no music, or a time signature without beats) are
        // the only ones left out.
        EXPECT_EQ(count.songs.size(), songCount) << name;
        EXPECT_EQ(count.imported, count.songs.size()) << name;
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(count.refused.empty()) << name << ": " << count.refused.front();
        RecordProperty(std::string(name) + ".imported", static_cast<int>(count.imported));
        RecordProperty(std::string(name) + ".bars", static_cast<int>(count.bars));
        RecordProperty(std::string(name) + ".chords", static_cast<int>(count.chords));
    }
}

TEST_F(IRealCorpusTest, EveryImportedChordShowsAsItPlays)
{
    int unread = 0;
    for (const char* name : {"blues50.txt", "pop400.txt"}) {
        for (const std::string& symbol : imported(name).symbols) {
            const auto chord = Chord::parse(symbol);
            if (!chord) {
                // The no-chord symbol may fail to parse without being counted; another unreadable
                // symbol adds to the total that must stay 0.
                unread += symbol == ChartChord::noChordSymbol ? 0 : 1;
                continue;
            }
            const std::string shown = displayText(*chord, NotationSystem::anglo);
            // Chord::parse gives an optional, so a shown text that cannot be read back compares
            // unequal too.
            EXPECT_EQ(Chord::parse(shown), chord) << symbol << " shown as " << shown;
        }
    }
    RecordProperty("unreadSymbols", unread);
    EXPECT_EQ(unread, 0);
}

TEST_F(IRealCorpusTest, ASongReadsAsItsChartShows)
{
    const PlaylistCount blues = imported("blues50.txt");
    const auto song = std::find_if(blues.songs.begin(), blues.songs.end(),
                                   [](const Song& candidate) { return candidate.title == "All Your Love"; });
    ASSERT_NE(song, blues.songs.end());
    EXPECT_EQ(song->composer, "Rush Otis");
    EXPECT_EQ(song->style, "Slow Blues");
    EXPECT_EQ(song->key, "E-");
    EXPECT_EQ(song->tempo, 80);
    EXPECT_EQ(song->meter, "4/4");
    // The music reads "{*AT44E-   | x  | x  | x  |A-   | x  |E-   | x  |B7   |A-   |E-   | x<Fine> U }"
    // then "[*BE   | x  | x  | x  |A9   |ppA7 |E   | x  |B7   |A7   |E   |<D.C. al Fine> x  Z".
    EXPECT_EQ(song->grid,
              "|: [A] Em | Em | Em | Em | Am | Am | Em | Em | B7 | Am | Em | Em Fine :|| [B] E | E | E | E "
              "| A9 | A7 | E | E | B7 | A7 | E | E D.C.al.Fine |");
}

} // namespace
} // namespace qv::ireal
