/*
 * Checks the text form of score documents in two ways. Text written by scoreDocumentText has to
 * survive being parsed and written again byte for byte, and the direct reader readScoreDocument
 * has to agree with parsing to a JSON value first and then calling scoreFromJson. The second test
 * collects malformed and unusual documents as strings, sends each through both readers and
 * compares the results as written text.
 */
#include "QuorvalenModels/Library/ScoreStore.h"
#include "QuorvalenModels/Score/ScoreJson.h"
#include "QuorvalenModels/Storage/AtomicFile.h"
#include "QuorvalenModels/Storage/DocumentJson.h"
#include "Score/ScoreTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace qv {
namespace {

using json = nlohmann::json;

// Covers an empty score, a small and a large one, and two stored files, so documents read from
// disk are checked beside those built in memory.
std::vector<Score> sampleScores()
{
    std::vector<Score> scores{test::scoreWithNotes({}), test::scoreWithEverything(12),
                              test::scoreWithEverything(2000)};
    const auto fixture = [](const char* name) {
        return ScoreStore::load(std::filesystem::path(QV_TEST_DATA_DIR) / "ScoreStore" / name);
    };
    scores.push_back(fixture("9C1F4B2E-7D3A-4E58-9A61-0B2C3D4E5F60.quorvalen"));
    scores.push_back(fixture("renamed.quorvalen"));
    return scores;
}

TEST(ScoreDocumentTextTest, IsTheSortedIndentedFormOfItsOwnValue)
{
    for (const Score& score : sampleScores()) {
        const std::string text = scoreDocumentText(score);
        EXPECT_EQ(writeDocumentJson(parseDocumentJson(text)), text) << score.title;
        // The line above goes through a plain JSON value, this one through a Score, so a field
        // lost or altered by the score reader shows up here.
        EXPECT_EQ(scoreDocumentText(readScoreDocument(text)), text) << score.title;
    }
    Score broken = test::scoreWithEverything(3);
    // A lone 0xE9 byte is not valid UTF-8, so the title has no JSON text form and writing has to
    // throw.
    broken.title = "caf\xE9";
    EXPECT_THROW(scoreDocumentText(broken), JsonWriteError);
}

// Reading text as it is parsed gives what reading the whole parsed value gives, including
// for documents of odd shapes: both read the same score or both refuse.
TEST(ScoreDocumentTextTest, ReadingAsParsedAgreesWithReadingTheWholeValue)
{
    const json base = parseDocumentJson(scoreDocumentText(test::scoreWithEverything(4)));
    const json note = base["notes"][1];
    std::vector<std::string> documents{"[]", "3", "null", "\"text\"", "[{\"notes\": []}]"};
    // Each edit works on its own copy of base, so the cases stay independent of one another.
    const auto edited = [&](const auto& edit) {
        json document = base;
        edit(document);
        documents.push_back(document.dump(1));
    };
    edited([](json& d) { d["notes"] = nullptr; });
    edited([](json& d) { d["notes"] = json::object(); });
    edited([](json& d) { d["notes"] = json::array({1}); });
    edited([](json& d) { d["notes"] = json::array({json::array()}); });
    edited([&](json& d) { d["notes"] = json::array({note, nullptr}); });
    edited([](json& d) { d.erase("notes"); });
    // An unknown nested member, a null position and a changed isRest come before an ordinary note,
    // so leftover state from the first would show in the second.
    edited([&](json& d) {
        json unknown = note;
        unknown["later"] = {{"deep", {1, {{"x", nullptr}}}}};
        unknown["position"] = nullptr;
        unknown["isRest"] = true;
        d["notes"] = json::array({unknown, note});
    });
    edited([&](json& d) {
        json missing = note;
        missing.erase("onset");
        d["notes"] = json::array({note, missing});
    });
    // The splices below rely on the text starting with its opening brace and ending with the
    // closing one, with no newline after it.
    std::string text = scoreDocumentText(test::scoreWithEverything(3));
    // Repeated keys keep their last value, in the score and in its notes.
    documents.push_back(text.substr(0, text.size() - 1) + ", \"notes\": []}");
    documents.push_back(text.substr(0, text.size() - 1) + ", \"notes\": 5}");
    // Here the bad value comes first and the real notes later, the reverse of the two cases above.
    documents.push_back("{\"notes\": 5, " + text.substr(1));
    documents.push_back("{\"notes\": [{\"id\": 1}], " + text.substr(1));
    // The spacing must match the writer's indentation exactly, because the insertion point is
    // computed from where this pattern is found.
    const std::string firstNote = "\"notes\": [\n    {";
    std::string repeated = text;
    repeated.insert(repeated.find(firstNote) + firstNote.size(),
                    "\"onset\": \"bad\", \"grace\": {\"x\": 1},");
    documents.push_back(repeated);
    documents.push_back(std::string(70, '[') + std::string(70, ']'));
    documents.push_back("{\"notes\": [" + std::string(70, '{') + "}");

    // A refusal leaves its optional empty and two empty optionals compare equal, so refusing on
    // both sides passes and refusing on one side fails. An exception of another type escapes and
    // fails the test.
    for (const std::string& document : documents) {
        std::optional<std::string> whole, asParsed;
        try {
            whole = scoreDocumentText(scoreFromJson(parseDocumentJson(document)));
        } catch (const JsonReadError&) {
        }
        try {
            asParsed = scoreDocumentText(readScoreDocument(document));
        } catch (const JsonReadError&) {
        }
        EXPECT_EQ(asParsed, whole) << document.substr(0, 300);
    }
}

} // namespace
} // namespace qv
