/*
 * Feeds link pages, stored songs and raw bytes to the import and checks how they are sorted.
 * Reading links gives no value for text without a link; otherwise the result separates accepted
 * songs from those refused for their meter or length, and names values that were replaced. An
 * arriving song is then compared with the library by ID and content, and a conflicting one can be
 * kept as a copy with an ID of its own.
 */
#include "SongFixtures.h"

#include "QuorvalenBacking/Library/SongImport.h"

namespace qv {
namespace {

using test::sampleSong;

// In order: title, style, tempo, keys. The links below bring a title of their own, but no keys, so
// an accepted song plays "vibes".
const songtext::Defaults linkDefaults{"", "bossa", 132, "vibes"};

// Joins the fields of one song with '=': title, composer, style, key, music after its fixed
// prefix, playing style, tempo and a last number. An empty field leaves two '=' in a row.
std::string linkedSong(const std::string& title, const std::string& music)
{
    // Links carry their spaces escaped.
    std::string song = title + "=Composer==Medium Swing=C==1r34LbKcu7" + music + "=Jazz-Medium Swing=120=1";
    // Searching again from the same place is enough, since the inserted "%20" holds no space.
    for (auto at = song.find(' '); at != std::string::npos; at = song.find(' ', at)) {
        song.replace(at, 1, "%20");
    }
    return song;
}

TEST(SongImportLinks, TextWithoutLinksIsNoLinkImport)
{
    // No value here differs from a link that holds no readable song, which gives a result with
    // anyRead unset.
    EXPECT_FALSE(songimport::readLinks("Title: x\n| C |", linkDefaults, test::fixedDate(0)));
}

TEST(SongImportLinks, PlayableSongsAreAcceptedAndOthersRefusedWithTheirMeters)
{
    // The first link packs two songs separated by "===" with the playlist's name last, and ends at
    // the closing quote. The second stands bare in the text. T74 reads as 7/4, T58 as 5/8.
    const std::string page = "<a href=\"irealb://" + linkedSong("Seven", "[T74C   |G   Z") + "==="
                             + linkedSong("Odd", "[T58C   |G   Z") + "===Playlist\">songs</a> and irealb://"
                             + linkedSong("Plain", "[T44F   |C   Z");
    const auto read = songimport::readLinks(page, linkDefaults, test::fixedDate(0));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->anyRead);
    // The refused 5/8 song stands between the two accepted ones, so one refusal must not end the
    // reading, and page order is kept.
    ASSERT_EQ(read->accepted.size(), 2u);
    EXPECT_EQ(read->accepted[0].title, "Seven");
    EXPECT_EQ(read->accepted[0].chart.meter, (Meter{7, 4, 7, 1}));
    EXPECT_EQ(read->accepted[1].title, "Plain");
    EXPECT_EQ(read->accepted[1].keys, "vibes");
    EXPECT_EQ(read->refused, std::vector<std::string>{"Odd (5/8)"});
}

TEST(SongImportLinks, APageLinkingMoreSongsThanTheBoundIsRefusedWhole)
{
    // Puts the songs either into a single link, separated by "===", or into a link per line. The
    // bound has to hold for the page as a whole in both shapes.
    const auto page = [](std::size_t songs, bool oneLink) {
        std::string text = oneLink ? "irealb://" : "";
        for (std::size_t song = 0; song < songs; ++song) {
            text +=
                (oneLink ? "" : "irealb://") + linkedSong("S", "[T44C   |G   Z") + (oneLink ? "===" : "\n");
        }
        return text;
    };
    for (const bool oneLink : {true, false}) {
        const auto bounded = songimport::readLinks(page(songimport::maximumLinkedSongs, oneLink),
                                                   linkDefaults, test::fixedDate(0));
        ASSERT_TRUE(bounded);
        EXPECT_FALSE(bounded->tooManySongs);
        EXPECT_EQ(bounded->accepted.size(), songimport::maximumLinkedSongs);
        // One song over the bound empties the accepted list instead of cutting it off at the
        // bound; tooManySongs tells this from a page with nothing readable.
        const auto tooMany = songimport::readLinks(page(songimport::maximumLinkedSongs + 1, oneLink),
                                                   linkDefaults, test::fixedDate(0));
        ASSERT_TRUE(tooMany);
        EXPECT_TRUE(tooMany->tooManySongs);
        EXPECT_TRUE(tooMany->accepted.empty());
    }
}

TEST(SongImportLinks, APlaylistWhoseTitlesHoldApostrophesReadsEverySong)
{
    // Apostrophes at the start, middle and end of a title. The link around them is in double
    // quotes, so they belong to it, while the second link is in single quotes and must end at one.
    const std::vector<std::string> titles{"'S Wonderful", "Don't Blame Me", "Ain't Misbehavin'",
                                          "Autumn Leaves"};
    std::string link;
    for (const std::string& title : titles)
        link += linkedSong(title, "[T44C   |G   Z") + "===";
    const std::string page = "<html><body><a href=\"irealb://" + link
                             + "Standards\">Standards</a>\n"
                               "<a href='irealb://"
                             + linkedSong("Plain", "[T44F   |C   Z") + "'>one</a></body></html>";
    const auto read = songimport::readLinks(page, linkDefaults, test::fixedDate(0));
    ASSERT_TRUE(read);
    std::vector<std::string> readTitles;
    for (const BackingSong& song : read->accepted)
        readTitles.push_back(song.title);
    auto expected = titles;
    expected.push_back("Plain");
    EXPECT_EQ(readTitles, expected);
}

TEST(SongImportLinks, ValuesReplacedInLinkedSongsAreNamedPerSong)
{
    const std::string fast =
        "Fast=Composer==Medium%20Swing=C==1r34LbKcu7[T44C%20%20%20|G%20%20%20Z=Jazz-Medium%20Swing=1000=1";
    const std::string page = "irealb://" + fast + "===" + linkedSong("Plain", "[T44F   |C   Z") + "===Set";
    const auto read = songimport::readLinks(page, linkDefaults, test::fixedDate(0));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->accepted.size(), 2u);
    // The link states 1000, which is above the range, so the tempo is held at 300 and the song is
    // listed by title with the header name "Tempo".
    EXPECT_EQ(read->accepted[0].tempo, 300);
    ASSERT_EQ(read->adjusted.size(), 1u) << "the plain song needs no word";
    EXPECT_EQ(read->adjusted[0].first, "Fast");
    EXPECT_EQ(read->adjusted[0].second, std::vector<std::string>{"Tempo"});
}

TEST(SongImportLinks, TempoFieldsThatAreNoTempoAreNamedAsReplaced)
{
    // Unlike 1000 above, these are not held to the nearest bound: the song takes its style's
    // tempo, 160, rather than the 132 of the defaults, and the replacement is named.
    for (const std::string tempo : {"-1", "NaN", "1e308", "fast", "-0x1"}) {
        const std::string song =
            "Odd=Composer==Medium%20Swing=C==1r34LbKcu7[T44C%20%20%20|G%20%20%20Z=Jazz-Medium%20Swing="
            + tempo + "=1";
        const auto read = songimport::readLinks("irealb://" + song, linkDefaults, test::fixedDate(0));
        ASSERT_TRUE(read);
        ASSERT_EQ(read->accepted.size(), 1u) << tempo;
        EXPECT_EQ(read->accepted[0].tempo, 160) << "the style's tempo plays: " << tempo;
        ASSERT_EQ(read->adjusted.size(), 1u) << tempo;
        EXPECT_EQ(read->adjusted[0], (std::pair<std::string, std::vector<std::string>>{"Odd", {"Tempo"}}))
            << tempo;
    }
    // Playlists write 0 or nothing for a tempo never set (29 of the 457 songs of two shared ones).
    for (const std::string unset : {"", "0"}) {
        const std::string song =
            "Unset=Composer==Medium%20Swing=C==1r34LbKcu7[T44C%20%20%20|G%20%20%20Z=Jazz-Medium%20Swing="
            + unset + "=1";
        const auto read = songimport::readLinks("irealb://" + song, linkDefaults, test::fixedDate(0));
        ASSERT_TRUE(read);
        ASSERT_EQ(read->accepted.size(), 1u) << unset;
        EXPECT_EQ(read->accepted[0].tempo, 160) << unset;
        // The same 160 plays as for a bad tempo, but the list stays empty because the link stated
        // no tempo that was overridden.
        EXPECT_TRUE(read->adjusted.empty()) << "no tempo set: " << unset;
    }
}

TEST(SongImportLinks, ASongOfTooManyBarsIsRefusedByTitleAndTheOthersRead)
{
    // One time signature followed by a million one-chord bars, far more than a chart may hold.
    std::string bars = "[T44";
    for (int bar = 0; bar < 1'000'000; ++bar)
        bars += "C|";
    bars += "GZ";
    const std::string page =
        "irealb://" + linkedSong("Endless", bars) + "===" + linkedSong("Plain", "[T44F   |C   Z") + "===Set";
    const auto read = songimport::readLinks(page, linkDefaults, test::fixedDate(0));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->tooLong, std::vector<std::string>{"Endless"});
    ASSERT_EQ(read->accepted.size(), 1u);
    EXPECT_EQ(read->accepted[0].title, "Plain");
    // Without a neighbour to accept, the result must still exist and carry the title of the
    // refused song.
    const auto alone =
        songimport::readLinks("irealb://" + linkedSong("Endless", bars), linkDefaults, test::fixedDate(0));
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->tooLong, std::vector<std::string>{"Endless"});
    EXPECT_TRUE(alone->accepted.empty());
}

TEST(SongImportLinks, LinksWithoutReadableSongsReadNothing)
{
    // The link itself is found, so there is a result, but nothing in it could be read.
    const auto read = songimport::readLinks("irealb://nothing-here", linkDefaults, test::fixedDate(0));
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->anyRead);
    EXPECT_TRUE(read->accepted.empty());
}

TEST(SongImportArrival, NewSameOrConflicting)
{
    const BackingSong stored = sampleSong();
    // Same ID and content with a later modified date: the date takes no part in the comparison, so
    // this counts as already stored.
    BackingSong sameContent = stored;
    sameContent.modified = test::fixedDate(5000);
    BackingSong retitled = stored;
    retitled.title = "Other title";
    // The stored song comes second, so the search has to go past the first entry.
    const std::vector<BackingSong> library{sampleSong("Unrelated"), stored};

    // This song has the same content as the stored one but a fresh random ID, and that alone makes
    // it new.
    EXPECT_EQ(songimport::arrival(sampleSong(), library), songimport::Arrival::newSong);
    EXPECT_EQ(songimport::arrival(sameContent, library), songimport::Arrival::alreadyStored);
    EXPECT_EQ(songimport::arrival(retitled, library), songimport::Arrival::conflict);

    // The copy gets a new ID along with the given title and date, so it no longer conflicts with
    // the stored song.
    const BackingSong copy = songimport::keptBesideStored(retitled, "Other title (copy)", test::fixedDate(9));
    EXPECT_NE(copy.id, stored.id);
    EXPECT_EQ(copy.title, "Other title (copy)");
    EXPECT_EQ(copy.created, test::fixedDate(9));
    EXPECT_EQ(songimport::arrival(copy, library), songimport::Arrival::newSong);
}

TEST(SongImportText, InvalidBytesBecomeReplacementCharacters)
{
    // A cut-off sequence gives one replacement character, while the surrogate ED A0 80 gives three
    // and the overlong C0 AF two, one for each byte. The literal with FF is split because the 'b'
    // after it would be read as another hex digit.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xC3", "\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(songimport::decodedText(bytes), text);
    }
}

} // namespace
} // namespace qv
