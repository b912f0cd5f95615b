/*
 * Tests the file in which a single song is passed on, with or without a bass line. The helpers
 * take a properly encoded document apart into JSON, let a test change it, and pack it again with
 * or without the frame, so what is read differs from a good file in a known way. Recognising a
 * file and reading it are separate questions, and both are asked of the same bytes. Reading also
 * brings a song up to date: old styles are translated and levels out of range are limited and
 * named.
 */
#include "SongFixtures.h"

#include "QuorvalenBacking/Library/BackingTrackDocument.h"

#include <QuorvalenModels/Storage/DocumentJson.h>

namespace qv {
namespace {

using test::sampleSong;
using DocumentReadError = BackingTrackDocument::ReadError;

// These are the bytes of the bare JSON text, without the frame the codec puts around it.
Bytes plainBytes(const nlohmann::json& json)
{
    const std::string text = writeDocumentJson(json);
    return Bytes(text.begin(), text.end());
}

Bytes framed(const nlohmann::json& json)
{
    return QuorvalenFileCodec::encode(plainBytes(json));
}

// The song goes through the real encoder and the frame is taken off again, so the tests change
// what is truly written and not a copy of the layout kept here.
nlohmann::json documentJson(const BackingSong& song)
{
    return parseDocumentJson(QuorvalenFileCodec::decode(BackingTrackDocument::encode(song, std::nullopt)));
}

// Nothing returned means the document was read. Only ReadFailure is caught, so an exception of
// another type is not taken for a refusal and fails the test.
std::optional<DocumentReadError> readError(const Bytes& data)
{
    try {
        BackingTrackDocument::read(data);
        return std::nullopt;
    } catch (const BackingTrackDocument::ReadFailure& failure) {
        return failure.error;
    }
}

// The bass line is optional, and without one its key is left out of the document instead of being
// written as null.
TEST(BackingTrackDocument, RoundTripsWithAndWithoutBassLine)
{
    const BackingSong song = sampleSong();
    const auto withoutLine = BackingTrackDocument::encode(song, std::nullopt);
    EXPECT_TRUE(QuorvalenFileCodec::hasMagic(withoutLine));
    EXPECT_FALSE(documentJson(song).contains("bassLine"));
    const auto read = BackingTrackDocument::read(withoutLine);
    EXPECT_EQ(read.song, song);
    EXPECT_FALSE(read.bassLine);

    ScoreContent content;
    content.title = "Walking line";
    const Score line(Uuid::random(), content);
    const auto withLine = BackingTrackDocument::read(BackingTrackDocument::encode(song, line));
    ASSERT_TRUE(withLine.bassLine);
    EXPECT_EQ(withLine.bassLine->title, "Walking line");
}

// The frame is optional for reading: the same JSON without it must be recognised and give the same
// song.
TEST(BackingTrackDocument, UnframedJsonReadsLikeFramed)
{
    const BackingSong song = sampleSong();
    EXPECT_EQ(BackingTrackDocument::read(plainBytes(documentJson(song))).song, song);
    EXPECT_TRUE(BackingTrackDocument::isBackingFile(plainBytes(documentJson(song))));
}

// Recognition goes by the kind alone, compared with its case, so a document can be recognised and
// still be refused. Refusals split in two: a whole version above 1 is too new, anything else wrong
// is unreadable.
TEST(BackingTrackDocument, RecognisesAndRefusesByKindAndVersion)
{
    const auto base = documentJson(sampleSong());
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        bool recognised;
        std::optional<DocumentReadError> error;
    };
    const std::vector<Case> cases{
        {"as written", [](auto&) {}, true, std::nullopt},
        {"no kind", [](auto& j) { j.erase("kind"); }, false, DocumentReadError::unreadable},
        {"pedalboard", [](auto& j) { j["kind"] = "quorvalen.pedalboard"; }, false,
         DocumentReadError::unreadable},
        {"kind in capitals", [](auto& j) { j["kind"] = "Quorvalen.Backtrack"; }, false,
         DocumentReadError::unreadable},
        {"no song", [](auto& j) { j.erase("song"); }, true, DocumentReadError::unreadable},
        {"document version 2", [](auto& j) { j["formatVersion"] = 2; }, true, DocumentReadError::tooNew},
        {"song version 2", [](auto& j) { j["song"]["formatVersion"] = 2; }, true, DocumentReadError::tooNew},
        {"newer with a reshaped song",
         [](auto& j) {
             // The version has to be judged before the song is read. Otherwise the chart of
             // another shape would make a newer document look damaged.
             j["formatVersion"] = 3;
             j["song"]["chart"] = "later form";
         },
         true, DocumentReadError::tooNew},
        {"document version 2.0", [](auto& j) { j["formatVersion"] = 2.0; }, true, DocumentReadError::tooNew},
        {"document version 1e1", [](auto& j) { j["formatVersion"] = 1e1; }, true, DocumentReadError::tooNew},
        {"document version 1.5", [](auto& j) { j["formatVersion"] = 1.5; }, true,
         DocumentReadError::unreadable},
        {"document version as text", [](auto& j) { j["formatVersion"] = "1"; }, true,
         DocumentReadError::unreadable},
        {"song version 2.0", [](auto& j) { j["song"]["formatVersion"] = 2.0; }, true,
         DocumentReadError::tooNew},
        {"song version 0.5", [](auto& j) { j["song"]["formatVersion"] = 0.5; }, true,
         DocumentReadError::unreadable},
        {"song version as text", [](auto& j) { j["song"]["formatVersion"] = "2"; }, true,
         DocumentReadError::unreadable},
        {"document version 1.0", [](auto& j) { j["formatVersion"] = 1.0; }, true, std::nullopt},
        {"document version 0", [](auto& j) { j["formatVersion"] = 0; }, true, std::nullopt},
        {"no version", [](auto& j) { j.erase("formatVersion"); }, true, DocumentReadError::unreadable},
    };
    // Each case changes its own copy of the good document, and both questions get the same framed
    // bytes.
    for (const auto& c : cases) {
        auto json = base;
        c.change(json);
        EXPECT_EQ(BackingTrackDocument::isBackingFile(framed(json)), c.recognised) << c.name;
        EXPECT_EQ(readError(framed(json)), c.error) << c.name;
    }
}

// Neither question may fail in an unexpected way on such input: no bytes at all, text that is not
// JSON, JSON that is not an object, and a kind that is a number.
TEST(BackingTrackDocument, GarbageIsNoDocument)
{
    for (const std::string text : {"", "QVF1 broken", "[1, 2]", "{\"kind\": 3}"}) {
        const Bytes data(text.begin(), text.end());
        EXPECT_FALSE(BackingTrackDocument::isBackingFile(data)) << text;
        EXPECT_EQ(readError(data), DocumentReadError::unreadable) << text;
    }
}

// The bar itself is valid, so only the number of bars can be the reason for the refusal. One above
// the limit tests the boundary, and 100,000 a plainly excessive file.
TEST(BackingTrackDocument, RefusesMoreBarsThanAChartHolds)
{
    const auto base = documentJson(sampleSong());
    const auto bar = base["song"]["chart"]["bars"][0];
    for (const std::size_t count : {ChordChart::maximumBars + 1, std::size_t{100'000}}) {
        auto json = base;
        // Given a count and a value, the JSON type builds an array with that many copies of the
        // value.
        json["song"]["chart"]["bars"] = nlohmann::json(count, bar);
        EXPECT_EQ(readError(framed(json)), DocumentReadError::unreadable) << count;
    }
}

TEST(BackingTrackDocument, SectionLevelsBeyondTheMixerAreBroughtWithinAndNamed)
{
    auto json = documentJson(sampleSong());
    // The drum level of 400 is limited to 12, while -3 for the keys is in range and must come
    // through unchanged and unnamed.
    json["song"]["chart"]["bars"][0]["drums"] = {
        {"feel", "normal"}, {"crash", false}, {"levels", {{"drums", 400}, {"keys", -3}}}};
    const auto read = BackingTrackDocument::read(framed(json));
    EXPECT_EQ(read.song.chart.bars[0].drums->levels,
              (std::map<std::string, double>{{"drums", 12}, {"keys", -3}}));
    EXPECT_EQ(read.adjusted, std::vector<std::string>{"drums.vol"});
    // An untouched song reports no names, so an empty list can be taken to mean that nothing was
    // changed.
    EXPECT_TRUE(BackingTrackDocument::read(framed(documentJson(sampleSong()))).adjusted.empty());
}

// The expected song is the normalised one and not the one encoded: its style even8 comes back as
// rock with the drum play even8.
TEST(BackingTrackDocument, SongsComeBackNormalised)
{
    BackingSong legacy = sampleSong();
    legacy.style = "even8";
    const auto read = BackingTrackDocument::read(BackingTrackDocument::encode(legacy, std::nullopt));
    EXPECT_EQ(read.song, legacy.normalized());
}

} // namespace
} // namespace qv
