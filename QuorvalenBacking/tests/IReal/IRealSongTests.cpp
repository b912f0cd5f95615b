/*
 * Checks the reading of one song entry and its writing as chart text. readSong must locate and
 * unscramble the music, read the fields around it and move a trailing article to the front of the
 * title; scrambled() prepares such music from plain strings. The later tests skip the parsing:
 * songWith() fills a Song by hand, from which a style, a drum variant and the final text are
 * chosen.
 */
#include "QuorvalenBacking/IReal/IRealSong.h"
#include "QuorvalenBacking/IReal/IRealSongText.h"

#include <gtest/gtest.h>

namespace qv::ireal {
namespace {

// Scrambles a plain music string the way the format does, so that tests can write music plainly.
std::string scrambled(std::string music)
{
    std::string out;
    std::size_t at = 0;
    // A block is scrambled only while more than 51 characters remain. 51 characters therefore stay
    // plain, 52 give one block and a rest of 2, and 101 give one block and a plain rest of 51.
    while (music.size() - at > 51) {
        std::string block = music.substr(at, 50);
        for (std::size_t i = 0; i < 50; ++i) {
            // Positions 0-4 and 10-23 trade places with their mirror images 45-49 and 26-39; the
            // others stay. Reading from music, not from block, keeps a half-finished swap from
            // being read back. Since the swap is symmetrical, applying it twice restores the text.
            if (i < 5 || (i >= 10 && i < 24) || (i > 25 && i < 40) || i > 44) {
                block[i] = music[at + 49 - i];
            }
        }
        out += block;
        at += 50;
    }
    return out + music.substr(at);
}

TEST(IRealSongTest, UnscramblesWholeBlocksOnly)
{
    std::string plain;
    for (int i = 0; i < 101; ++i) {
        // The characters run from '0' to 'Z' and start over after 43, so the plain text holds none
        // of the tokens that the last check expands.
        plain += static_cast<char>('0' + i % 43);
    }
    for (const std::size_t length : {0UL, 2UL, 51UL, 52UL, 101UL}) {
        const std::string text = plain.substr(0, length);
        const std::string music = scrambled(text);
        EXPECT_EQ(unscrambleMusic(music), text);
        const bool unchanged = length <= 51;
        EXPECT_EQ(music == text, unchanged) << length;
    }
    // Three tokens are expanded here: "Kcl" to "| x", "LZ" to " |" and "XyQ" to three spaces.
    EXPECT_EQ(unscrambleMusic("KclLZXyQ"), "| x |   ");
}

TEST(IRealSongTest, ReadsFieldsAroundTheMusic)
{
    const std::string music = "1r34LbKcu7" + scrambled("[T34C   |G7   Z");
    const auto song = readSong("Girl from Ipanema, The=Jobim==Bossa Nova=F-==" + music + "=Bossa=140=3");
    ASSERT_TRUE(song);
    EXPECT_EQ(song->title, "The Girl from Ipanema");
    EXPECT_EQ(song->composer, "Jobim");
    EXPECT_EQ(song->style, "Bossa Nova");
    EXPECT_EQ(song->key, "F-");
    EXPECT_EQ(song->comping, "Bossa");
    EXPECT_EQ(song->tempo, 140);
    EXPECT_EQ(song->meter, "3/4");
    EXPECT_EQ(song->grid, "| C | G7 |");

    // A tempo must be a positive whole number. Anything else leaves the tempo unset, while the
    // song itself is still read.
    for (const char* tempo : {"0", "-5", "12.5", "fast"}) {
        EXPECT_FALSE(readSong("T=C==S=C=" + music + "=x=" + tempo)->tempo) << tempo;
    }
    EXPECT_EQ(readSong("T=C==S=C=" + music + "=x=+90")->tempo, 90);
    // The music is recognised by its opening, not by its position, and the field right after it is
    // the comping.
    EXPECT_EQ(readSong(music + "=T=C=S=C")->comping, "T");
    EXPECT_FALSE(readSong("a=b=c=d=e=f"));
    // The music is present here, but two other fields are too few for a song.
    EXPECT_FALSE(readSong("a=b=" + music));
}

TEST(IRealSongTest, RefusesATimeSignatureWithoutBeats)
{
    const std::string music = "1r34LbKcu7" + scrambled("[T04C   |G7   Z");
    EXPECT_FALSE(readSong("T=C==S=C=" + music + "=x=90"));
}

TEST(IRealSongTest, MovesTrailingArticlesToTheFront)
{
    EXPECT_EQ(frontArticle("Night in Tunisia, A"), "A Night in Tunisia");
    EXPECT_EQ(frontArticle("Apple, An"), "An Apple");
    // The article counts only after a comma and a space.
    EXPECT_EQ(frontArticle("Song,The"), "Song,The");
    EXPECT_EQ(frontArticle("Theme"), "Theme");
    const auto song =
        readSong("Whiter Shade of Pale, A =Composer==Rock=C==1r34LbKcu7[T44C   |G   Z=Rock=120=1");
    ASSERT_TRUE(song);
    EXPECT_EQ(song->title, "A Whiter Shade of Pale") << "trimmed before the article is moved";
}

Song songWith(std::string style, std::string comping, std::optional<std::int64_t> tempo = std::nullopt)
{
    Song song;
    song.title = "T";
    song.style = std::move(style);
    song.comping = std::move(comping);
    song.key = "C-";
    song.tempo = tempo;
    song.meter = "4/4";
    song.grid = "| C |";
    return song;
}

TEST(IRealSongTextTest, ChoosesStyleAndDrumVersion)
{
    struct StyleCase {
        Song song;
        std::optional<std::string_view> style;
        std::optional<std::string_view> variant;
    };
    // Either field can decide: Bluegrass wins over its comping, while Country Swing gives way to
    // Bossa Nova. A tempo of 240 turns the swing variant into the fast one, and an unknown comping
    // falls back to the style field.
    const StyleCase cases[] = {
        {songWith("Bluegrass", "Jazz-Medium Swing"), "trainBeat", std::nullopt},
        {songWith("Country Swing", "Pop-Bossa Nova"), "bossa", std::nullopt},
        {songWith("Medium Swing", "Rock-Medium Swing"), "jazz", "swing"},
        {songWith("Medium Swing", "Rock-Medium Swing", 240), "jazz", "fast"},
        {songWith("Up Tempo Swing", ""), "jazz", "fast"},
        {songWith("Medium Swing", "Jazz-Two Feel"), "jazz", "twoFeel"},
        {songWith("Ballad", ""), "jazz", "brushes"},
        {songWith("Pop Ballad", ""), "popBallad", std::nullopt},
        {songWith("Slow Rock", ""), "popBallad", std::nullopt},
        {songWith("Even 8ths", ""), "rock", "even8"},
        {songWith("Rock", ""), "rock", std::nullopt},
        {songWith("Reggae", "Reggae-Steppers"), "reggae", "steppers"},
        {songWith("Reggae", ""), "reggae", std::nullopt},
        {songWith("Polka", "Zydeco"), std::nullopt, std::nullopt},
        {songWith("Funk", "Xyz-Nothing"), "funk", std::nullopt},
        {songWith("BAI\u00C3O", ""), "samba", std::nullopt},  // capitals beyond ASCII
        {songWith("BAIA\u0303O", ""), "samba", std::nullopt}, // and a combining tilde
    };
    for (const auto& [song, style, variant] : cases) {
        EXPECT_EQ(styleID(song), style) << song.style << " / " << song.comping;
        // An unknown style is looked up as rock, the same fallback that songText writes.
        EXPECT_EQ(playVariant(song, style.value_or("rock")), variant) << song.style << " / " << song.comping;
    }
}

TEST(IRealSongTextTest, WritesTheSongText)
{
    // Without a tempo of its own the song gets 110 here, and the play line is left out when there
    // is no variant.
    EXPECT_EQ(songText(songWith("Polka", "")),
              "title: T\nstyle: rock\ntempo: 110\nkey: Cm\nmeter: 4/4\n| C |");
    EXPECT_EQ(songText(songWith("Ballad", "", 60)),
              "title: T\nstyle: jazz\nplay: brushes\ntempo: 60\nkey: Cm\nmeter: 4/4\n| C |");
}

} // namespace
} // namespace qv::ireal
