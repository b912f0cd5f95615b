/*
 * Checks how iReal links are found in text, decoded and split into songs. The cases follow the
 * order of the work: finding where a link ends, replacing character references, undoing percent
 * escapes, then cutting the link into songs. songText() builds the song entries for the last two
 * tests, which check that damage in one song stays within that song.
 */
#include "QuorvalenBacking/IReal/IRealLinks.h"

#include <gtest/gtest.h>

namespace qv::ireal {
namespace {

TEST(IRealLinksTest, FindsLinksUpToTheirEnd)
{
    using Links = std::vector<std::string>;
    EXPECT_EQ(findLinks(R"(<a href="irealb://A=B">x</a> irealb://C=D more)"),
              (Links{"irealb://A=B", "irealb://C=D"}));
    // Outside an attribute, white space such as a space, a tab or a line end closes the link.
    EXPECT_EQ(findLinks("irealb://A=B\r\nirealb://C=D\r\n"), (Links{"irealb://A=B", "irealb://C=D"}));
    EXPECT_EQ(findLinks("see 'irealb://E'<br>"), (Links{"irealb://E"}));
    // An apostrophe inside a double-quoted link belongs to it; outside an attribute too.
    EXPECT_EQ(findLinks(R"(<a href="irealb://'S%20Wonderful=x===Don't=y">list</a>)"),
              (Links{"irealb://'S%20Wonderful=x===Don't=y"}));
    // The quote that opened the attribute is the one that ends the link, so the other kind stays
    // part of it.
    EXPECT_EQ(findLinks(R"(<a href='irealb://A"B=C'>x</a>)"), (Links{R"(irealb://A"B=C)"}));
    EXPECT_EQ(findLinks("irealb://Don't=x\tirealb://B"), (Links{"irealb://Don't=x", "irealb://B"}));
    EXPECT_TRUE(findLinks("irealbook://A=B").empty());
    EXPECT_TRUE(findLinks("").empty());
}

TEST(IRealLinksTest, DecodesCharacterReferences)
{
    struct EntityCase {
        const char* text;
        const char* decoded;
    };
    // Numeric references may be decimal or hexadecimal with either case of x. Surrogates such as
    // D800, values above 10FFFF and unknown names stay as written. Decoding makes one pass:
    // "&amp;amp;" gives "&amp;", not "&".
    const EntityCase cases[] = {
        {"a &amp; b", "a & b"},
        {"&#x3D;&#X3d;&#61;", "==="},
        {"&quot;&apos;&lt;&gt;", "\"'<>"},
        {"&nbsp;", "&nbsp;"},
        {"& no end", "& no end"},
        {"&#xD800;", "&#xD800;"},
        {"&#x110000;", "&#x110000;"},
        {"&#;", "&#;"},
        {"&#x;", "&#x;"},
        {"&#233;", "\u00E9"},
        {"&amp;amp;", "&amp;"},
        {"&verylongname;", "&verylongname;"},
    };
    for (const auto& [text, decoded] : cases) {
        EXPECT_EQ(decodeEntities(text), decoded) << text;
    }
}

TEST(IRealLinksTest, PercentDecodingKeepsAStrayPercentAndFailsOnBadBytes)
{
    EXPECT_EQ(percentDecoded("A%20B%3d"), "A B=");
    EXPECT_EQ(percentDecoded("%C3%A9"), "\u00E9");
    EXPECT_EQ(percentDecoded("100%zz"), "100%zz");
    EXPECT_EQ(percentDecoded("50%"), "50%");
    // The first two percent signs have no two hex digits after them and stay; the third one starts
    // "%20" and becomes the space.
    EXPECT_EQ(percentDecoded("%%%20x"), "%% x");
    // FF is a well-formed escape, but that byte cannot occur in UTF-8, so there is no result.
    EXPECT_FALSE(percentDecoded("%FF"));
}

std::string songText(const std::string& title, const std::string& music)
{
    // The music must be short, since it is put in unscrambled; longer music would have to be
    // scrambled by blocks first.
    return title + "=Composer==Medium Swing=C==1r34LbKcu7" + music + "=Jazz-Medium Swing=120=1";
}

TEST(IRealLinksTest, SplitsALinkIntoItsSongs)
{
    const std::string music = "[T44C   |G   Z";
    const std::string one = "irealb://" + songText("One", music);
    ASSERT_EQ(songs(one).size(), 1U);
    EXPECT_EQ(songs(one)[0].title, "One");

    // "===" separates the entries. The last one, the playlist's name, holds no music and does not
    // count as a song.
    const std::string three = "irealb://" + songText("One", music) + "===" + songText("Two", music)
                              + "===" + songText("Three", music) + "===Playlist";
    const auto read = songs(three);
    ASSERT_EQ(read.size(), 3U);
    EXPECT_EQ(read[2].title, "Three");

    EXPECT_EQ(songs("irealb://irealbook://" + songText("Book", music)).size(), 1U);
    EXPECT_EQ(songs("irealb://" + songText("Bad%zz", music))[0].title, "Bad%zz");
    EXPECT_TRUE(songs("irealb://a=b=c=d=e===x").empty());
}

// One song's stray "%" leaves the escapes of the others in the same link decoded.
TEST(IRealLinksTest, AStrayPercentInOneSongSparesTheOthers)
{
    const std::string escaped = "[T44C%20%20%20|G%20%20%20Z";
    const auto read =
        songs("irealb://" + songText("Good", escaped) + "===" + songText("Bad %%%", escaped) + "===Playlist");
    ASSERT_EQ(read.size(), 2U);
    EXPECT_EQ(read[1].title, "Bad %%%");
    // The same music without escapes supplies the expected grid, so both songs must have been
    // decoded fully, even the one with stray signs.
    const auto clean = songs("irealb://" + songText("Good", "[T44C   |G   Z"));
    ASSERT_EQ(clean.size(), 1U);
    EXPECT_EQ(read[0].grid, clean[0].grid);
    EXPECT_EQ(read[1].grid, clean[0].grid);
}

} // namespace
} // namespace qv::ireal
