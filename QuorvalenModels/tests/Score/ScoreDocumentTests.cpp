/*
 * Exercises the whole score document, from JSON text to a Score and back, and the values a Score
 * derives from its notes, tempo and tuning. Most document tests start from a minimal valid
 * document, change one thing and check whether it reads, falls back to a default or throws
 * JsonReadError. Reading also puts content in order, and text limits are enforced on both reading
 * and writing. The last tests build scores directly and check measure counts and transposition.
 */
#include "QuorvalenModels/Score/ScoreJson.h"
#include "QuorvalenModels/Score/ScoreLimits.h"
#include "QuorvalenModels/Storage/DocumentJson.h"
#include "ScoreTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string_view>

namespace qv {
namespace {

using json = nlohmann::json;

// Holds exactly the keys a document must have, so that removing one of them must fail and
// everything else in the score must come from defaults. Add a key here only if reading requires
// it, because the tests below rely on the optional ones being absent.
json minimalDocument()
{
    return json{{"id", "6ba7b810-9dad-11d1-80b4-00c04fd430c8"},
                {"title", "Groove"},
                {"tuningID", "standard"},
                {"tempo", {{"bpm", 120}}},
                {"referenceA4", 440},
                {"origin", "played"},
                {"notes", json::array()},
                {"created", "2026-01-31T18:05:00Z"},
                {"modified", "2026-01-31T18:05:00Z"},
                {"formatVersion", 1}};
}

// Gives each note a fresh random id, so notes with the same onset and pitch remain distinct. Tests
// can use the pitch as a label to follow a note through sorting.
json noteJson(double onset, int midi = 40)
{
    return json{{"id", Uuid::random().toString()},
                {"midiNote", midi},
                {"cents", 0},
                {"onset", onset},
                {"duration", 0.5},
                {"velocity", 0.8},
                {"confidence", 1.0}};
}

TEST(ScoreDocumentTest, MinimalDocumentReadsWithDefaultsAndWritesTheAlwaysKeys)
{
    const Score score = scoreFromJson(minimalDocument());
    // Ids are read in either case and held in upper case, which is also how they are written.
    EXPECT_EQ(score.id().toString(), "6BA7B810-9DAD-11D1-80B4-00C04FD430C8");
    EXPECT_TRUE(score.credits.isEmpty());
    EXPECT_TRUE(score.signatureChanges.empty());
    EXPECT_EQ(score.keySignature, KeySignature::cMajor());
    EXPECT_TRUE(score.scales.choices().empty());
    EXPECT_TRUE(score.grid.isEmpty() && score.lyrics.lines().empty() && score.sections.isEmpty());
    EXPECT_TRUE(score.marks.isEmpty() && score.drums.empty());
    EXPECT_EQ(score.origin, ScoreContent::Origin::played);
    EXPECT_TRUE(score.writtenBeforeMarks) << "no marks member";

    const json written = toJson(score);
    // These keys appear even when their content is empty or default; the four checked further down
    // are left out when empty.
    for (const char* key :
         {"keySignature", "scales", "grid", "lyrics", "notes", "id", "created", "formatVersion", "marks"}) {
        EXPECT_TRUE(written.contains(key)) << key;
    }
    // Empty marks are written all the same: they tell this form from the older one.
    EXPECT_FALSE(scoreFromJson(written).writtenBeforeMarks);
    for (const char* key : {"credits", "signatureChanges", "sections", "drums"}) {
        EXPECT_FALSE(written.contains(key)) << key;
    }
    EXPECT_EQ(written["id"], "6BA7B810-9DAD-11D1-80B4-00C04FD430C8");
}

TEST(ScoreDocumentTest, RequiredKeysMissingOrNullFailAndOptionalNullsAreDefaults)
{
    // A required key set to null has to fail just as a missing one does, so each key is tried both
    // ways on the same document.
    for (const char* key : {"id", "title", "tuningID", "tempo", "referenceA4", "origin", "notes", "created",
                            "modified", "formatVersion"}) {
        json document = minimalDocument();
        document.erase(key);
        EXPECT_THROW(scoreFromJson(document), JsonReadError) << key;
        document[key] = nullptr;
        EXPECT_THROW(scoreFromJson(document), JsonReadError) << key;
    }
    json document = minimalDocument();
    // For optional keys null means the same as absent, and all of them are null at once here.
    for (const char* key : {"credits", "signatureChanges", "keySignature", "scales", "grid", "lyrics",
                            "sections", "marks", "drums"}) {
        document[key] = nullptr;
    }
    EXPECT_NO_THROW(scoreFromJson(document));
    // A value that is present but of the wrong kind is an error even under an optional key such as
    // sections or scales; only null or absence gives the default.
    const std::pair<const char*, json> wrong[] = {{"origin", "improvised"},    {"title", 3},
                                                  {"created", "yesterday"},    {"notes", json::object()},
                                                  {"sections", json::array()}, {"scales", {{"choices", 1}}}};
    for (const auto& [key, value] : wrong) {
        json broken = minimalDocument();
        broken[key] = value;
        EXPECT_THROW(scoreFromJson(broken), JsonReadError) << key;
    }
}

TEST(ScoreDocumentTest, ReadingOrdersNotesAndChanges)
{
    json document = minimalDocument();
    // The pitches 1 to 4 number the notes as listed. Sorting by onset must be stable: notes 1 and
    // 3 both start at 2 and keep their order, giving 2, 4, 1, 3.
    document["notes"] = {noteJson(2, 1), noteJson(0, 2), noteJson(2, 3), noteJson(1, 4)};
    document["drums"] = {{{"onset", 1.0}, {"piece", "snare"}}, {{"onset", 0.5}, {"piece", "kick"}}};
    // Of the two changes at measure 5 the later entry, 6/8, wins. The 4/4 at measure 3 repeats the
    // signature already in force and disappears.
    document["signatureChanges"] = {{{"measure", 5}, {"beats", 3}, {"unitValue", 64}},
                                    {{"measure", 5}, {"beats", 6}, {"unitValue", 32}},
                                    {{"measure", 3}, {"beats", 4}, {"unitValue", 64}}};
    const Score score = scoreFromJson(document);
    std::vector<std::int64_t> order;
    for (const auto& note : score.notes) {
        order.push_back(note.midiNote());
    }
    EXPECT_EQ(order, (std::vector<std::int64_t>{2, 4, 1, 3}));
    EXPECT_EQ(score.drums[0].piece, GroovePiece::kick);
    EXPECT_EQ(score.signatureChanges,
              (std::vector<SignatureChange>{{5, TimeSignature(6, RhythmicValue::eighth)}}));
}

TEST(ScoreDocumentTest, HostileValuesAreMadeSafe)
{
    json document = minimalDocument();
    // A higher format version is read and its number kept, not refused.
    document["formatVersion"] = 2;
    document["referenceA4"] = -5;
    document["tempo"] = {{"bpm", 1e300}};
    document["keySignature"] = {{"fifths", -40}, {"isMinor", false}};
    const Score score = scoreFromJson(document);
    EXPECT_EQ(score.formatVersion, 2);
    // An impossible reference pitch is replaced by 440, while the tempo is clamped to its nearest
    // limit.
    EXPECT_EQ(score.referenceA4, 440);
    EXPECT_EQ(score.tempo.bpm(), 400);
    EXPECT_EQ(score.keySignature.fifths(), -40) << "a key is read as stored";
    EXPECT_EQ(score.displayedKeySignature().alteredLetters().size(), 7u)
        << "and drawn with the signs there are";
    // An onset this late would give a measure number beyond any integer, so the count stops at
    // maximumMeasureNumber.
    document["notes"] = {noteJson(1e300)};
    EXPECT_EQ(scoreFromJson(document).measureCount(), maximumMeasureNumber);
}

// A small file can inflate to huge texts: each text the score keeps has a bound no real
// score reaches, and so has any text of the document; up to the bound it reads.
TEST(ScoreDocumentTest, TextsBeyondTheirBoundsAreRefused)
{
    const auto lyrics = [](std::string text) {
        return json{{"lines", {{{"id", Uuid::random().toString()}, {"text", std::move(text)}}}}};
    };
    // Each setter fills one text to a size derived from n. The lyrics setter divides by 16 and its
    // bound is multiplied by 16, so the step of 16 used below adds exactly one byte to the line.
    // The unknown key is filled with 64 bytes per unit, because only the limit for any text in the
    // document applies to it.
    const std::pair<const char*, std::function<void(json&, std::size_t)>> fields[] = {
        {"title", [](json& d, std::size_t n) { d["title"] = std::string(n, 't'); }},
        {"tuningID", [](json& d, std::size_t n) { d["tuningID"] = std::string(n, 'u'); }},
        {"credits",
         [](json& d, std::size_t n) {
             d["credits"] = {{"album", std::string(n, 'a')}};
         }},
        {"lyrics", [&](json& d, std::size_t n) { d["lyrics"] = lyrics(std::string(n / 16, 'l')); }},
        {"unknown", [](json& d, std::size_t n) { d["extra"] = std::string(n * 64, 'x'); }},
    };
    for (const auto& [name, set] : fields) {
        // At the bound the document must read, and 16 units above it must fail. Testing both sides
        // catches a limit that is off in either direction.
        const std::size_t bound =
            std::string_view(name) == "lyrics" ? maximumLyricLineBytes * 16 : maximumNameBytes;
        json document = minimalDocument();
        set(document, bound);
        EXPECT_NO_THROW(readScoreDocument(document.dump())) << name;
        set(document, bound + 16);
        EXPECT_THROW(readScoreDocument(document.dump()), JsonReadError) << name;
    }
    json huge = minimalDocument();
    // This title breaks both its own bound and the one for the whole document. The message shows
    // that the document-wide check reports first.
    huge["title"] = std::string(maximumDocumentTextBytes + 1, 't');
    try {
        readScoreDocument(huge.dump());
        // Reached only if nothing was thrown, which would otherwise let the test pass silently.
        ADD_FAILURE();
    } catch (const JsonReadError& error) {
        EXPECT_STREQ(error.what(), "the document holds a text too long");
    }
}

// What a reader would refuse is not written, so that no saved score becomes unreadable.
TEST(ScoreDocumentTest, TextsBeyondTheirBoundsAreNotWritten)
{
    Score score = scoreFromJson(minimalDocument());
    score.title = std::string(maximumNameBytes + 1, 't');
    EXPECT_THROW(scoreDocumentText(score), JsonWriteError);
    // Exactly at the bound the title must be written and read back unchanged, so writer and reader
    // agree on the same limit.
    score.title = std::string(maximumNameBytes, 't');
    EXPECT_EQ(readScoreDocument(scoreDocumentText(score)).title, score.title);
}

TEST(ScoreDocumentTest, FullRoundTripIsByteStable)
{
    const Score score = test::scoreWithEverything(12);
    // Two texts are compared because equal bytes prove that reading lost nothing that was written.
    // The field comparisons below also catch content that the writer itself left out, which would
    // be missing from both texts.
    const std::string first = writeDocumentJson(toJson(score));
    const Score back = scoreFromJson(parseDocumentJson(first));
    EXPECT_EQ(writeDocumentJson(toJson(back)), first);
    EXPECT_EQ(back.scales, score.scales);
    EXPECT_EQ(back.marks, score.marks);
    EXPECT_EQ(back.sections, score.sections);
    EXPECT_EQ(back.lyrics, score.lyrics);
    EXPECT_EQ(back.grid, score.grid);
}

TEST(ScoreDocumentTest, DatesAreCutToTheSecond)
{
    Score score = test::scoreWithNotes({});
    // The value ends in 750 ms. Expecting the whole second below it shows that the fraction is cut
    // off, not rounded up.
    score.created = Timestamp(std::chrono::milliseconds(1767225600750));
    const Score back = scoreFromJson(toJson(score));
    EXPECT_EQ(back.created, Timestamp(std::chrono::seconds(1767225600)));
}

TEST(ScoreTest, MeasureCountAndEnd)
{
    // Measures last 2 s here. A note ending at exactly 8 s fills four of them, and one ending at
    // 8.001 s needs a fifth.
    EXPECT_EQ(test::scoreWithNotes({test::noteAt(7, 1)}).measureCount(), 4);
    EXPECT_EQ(test::scoreWithNotes({test::noteAt(7, 1.001)}).measureCount(), 5);
    // Triplet onsets summed in floating point end a hair past the bar line: no new measure.
    EXPECT_EQ(test::scoreWithNotes({test::noteAt(0, 2.0000000000000027)}).measureCount(), 1);
    // At 240 / 7 bpm four quarters last 7 s, so the same tiny excess is tried against a longer
    // measure, where rounding error is larger.
    Score slow = test::scoreWithNotes({test::noteAt(0, 7.0000000000000027)});
    slow.tempo = Tempo(240.0 / 7.0, slow.tempo.signature());
    EXPECT_EQ(slow.measureCount(), 1);
    EXPECT_EQ(test::scoreWithNotes({}).measureCount(), 0);
    const Score rest = test::scoreWithNotes({TranscribedNote::rest(0, 1)});
    // A rest counts as content: it gives the score an end time and a measure.
    EXPECT_FALSE(rest.isEmpty());
    EXPECT_EQ(rest.endTime(), 1);
    EXPECT_EQ(rest.measureCount(), 1);
    Score changed = test::scoreWithNotes({test::noteAt(5, 0.5)});
    changed.signatureChanges = {SignatureChange(3, TimeSignature(3, RhythmicValue::quarter))};
    EXPECT_EQ(changed.measureCount(), 3); // 4/4, 4/4, then 3/4 ending exactly at 5.5 s
    // Ending at 5.6 s passes the bar line at 5.5 s and opens a fourth measure.
    changed.notes = {test::noteAt(5, 0.6)};
    EXPECT_EQ(changed.measureCount(), 4);
}

TEST(ScoreTest, TuningTransposition)
{
    Score score = test::scoreWithNotes({test::noteAt(0, 1, 40)});
    score.keySignature = KeySignature(0);
    // An unknown tuning id falls back to the standard tuning instead of failing.
    score.tuningID = "no such tuning";
    EXPECT_EQ(score.tuning().id, "standard");
    EXPECT_EQ(score.tuningTransposition(), 0);
    EXPECT_EQ(score.displayedKeySignature(), KeySignature(0));
    score.tuningID = "halfStepDown";
    // The tuning sounds a semitone lower, so notes are written a semitone higher, 40 as 41. The
    // key moves with them, from C to D flat with five flats, and not to C sharp with seven sharps.
    EXPECT_EQ(score.tuningTransposition(), 1);
    EXPECT_EQ(score.displayedKeySignature().fifths(), -5);
    EXPECT_EQ(score.writtenNotes()[0].midiNote(), 41);
}

} // namespace
} // namespace qv
