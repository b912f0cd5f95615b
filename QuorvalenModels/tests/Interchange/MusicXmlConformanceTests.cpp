/*
 * Runs the MusicXML import and export against files on disk. The first test reads a folder of
 * published sample files, writes back each score that imports and can be exported, adds two scores
 * built here, and hands the written documents to xmllint in one batch. The second sends the fuzz
 * seeds through the import and three writers and checks no result, since reaching the end is what
 * counts. The first skips itself when the corpora or xmllint are missing.
 */
#include "Interchange/InterchangeTestSupport.h"
#include "QuorvalenModels/Interchange/AsciiTab/AsciiTabExport.h"
#include "QuorvalenModels/Interchange/Midi/MidiExport.h"
#include "QuorvalenModels/Interchange/MusicXml/MusicXmlExport.h"
#include "QuorvalenModels/Interchange/MusicXml/MusicXmlImport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace qv {
namespace {

// A file that cannot be opened gives an empty vector, because the stream iterator then equals the
// end iterator at once.
std::vector<std::byte> corpusBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const std::byte*>(text.data());
    return {data, data + text.size()};
}

std::vector<std::filesystem::path> suiteFiles(const std::filesystem::path& corpora)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(corpora / "musicxml" / "testsuite")) {
        if (entry.path().extension() == ".xml" || entry.path().extension() == ".mxl") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no defined order; sorting makes runs and their failure traces
    // repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

/// xmllint against the MusicXML schema, with the schema's own imports resolved to the
/// local copies so that nothing is fetched.
bool validates(const std::vector<std::filesystem::path>& documents, const std::filesystem::path& schemaFolder,
               std::string& report)
{
    const std::filesystem::path catalog = test::writeTestOutput(
        "musicxml-catalog.xml",
        "<?xml version=\"1.0\"?>\n<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">\n"
        "  <rewriteURI uriStartString=\"http://www.musicxml.org/xsd/\" rewritePrefix=\"file://"
            + schemaFolder.string()
            + "/\"/>\n  <rewriteSystem systemIdStartString=\"http://www.musicxml.org/xsd/\" "
              "rewritePrefix=\"file://"
            + schemaFolder.string() + "/\"/>\n</catalog>\n");
    std::string command = "XML_CATALOG_FILES='" + catalog.string() + "' xmllint --noout --nonet --schema '"
                          + (schemaFolder / "musicxml.xsd").string() + "'";
    for (const auto& document : documents) {
        command += " '" + document.string() + "'";
    }
    // xmllint reports on standard error, while popen captures standard output alone.
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        report = "xmllint could not be started";
        return false;
    }
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        report += buffer;
    }
    // One invalid document makes the exit status non-zero and so fails the whole batch; the report
    // tells which one.
    return pclose(pipe) == 0;
}

std::optional<HarmonySymbol> testHarmony(const std::string& symbol)
{
    // The empty check must come first, as the next tests read the first character. "C" becomes
    // major, "G7" dominant, and a symbol outside A to G has no harmony.
    if (symbol.empty() || symbol[0] < 'A' || symbol[0] > 'G') {
        return std::nullopt;
    }
    return HarmonySymbol(symbol.substr(0, 1), 0, symbol.size() > 1 ? "dominant" : "major", symbol);
}

Score scoreForValidation()
{
    Score score = test::richScore();
    // The hits are not in time order, and the one at 1/6 s lies off the quarter-second raster of
    // the others.
    score.drums = {{0.0, GroovePiece::kick, false},     {0.0, GroovePiece::hiHat, true},
                   {0.25, GroovePiece::hiHat, false},   {0.5, GroovePiece::snare, false},
                   {1.0 / 6, GroovePiece::ride, false}, {9.0, GroovePiece::crash, true}};
    score.grid = HarmonicGrid({ChordEntry(Uuid::random(), 1, 1, "C"), ChordEntry(Uuid::random(), 1, 3, "G7"),
                               ChordEntry(Uuid::random(), 2, 2, "F")});
    // The marks are emptied so that this score carries its structure in sections alone.
    score.marks = {};
    score.sections = ScoreSections({{"A", 1, 2, 2, std::nullopt}});
    return score;
}

// Every file of the public test suite imports or is refused with one of the import's two
// reasons; every score that imports and can be written again is written as a document that
// the MusicXML schema accepts, as are our own richest scores.
TEST(MusicXmlConformanceTest, SuiteImportsAndOurExportsValidate)
{
    const auto corpora = test::corporaFolder();
    if (corpora.empty()) {
        GTEST_SKIP() << "the shared corpora are not beside the project (" << QV_CORPORA_DIR << ")";
    }
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed to check the exports against the schema";
    }
    std::vector<std::filesystem::path> exports;
    // A refused score adds no path and no failure, so a suite file that imports but cannot be
    // written is simply left out.
    const auto exportTo = [&](const Score& score, const std::string& name,
                              const std::optional<std::string>& drums) {
        const auto text =
            MusicXMLExport::exportScore(score, test::exportDate(), "Bass", testHarmony, {}, drums);
        if (const auto* document = std::get_if<std::string>(&text)) {
            exports.push_back(test::writeTestOutput(name, *document));
        }
    };
    exportTo(test::richScore(), "rich.musicxml", std::nullopt);
    exportTo(scoreForValidation(), "rich-with-drums.musicxml", "Drums & kit");
    // Since exportTo swallows refusals, this count, taken before the suite adds its own documents,
    // proves that both local scores were written.
    ASSERT_EQ(exports.size(), 2u);
    for (const auto& path : suiteFiles(corpora)) {
        SCOPED_TRACE(path.filename().string());
        const auto result =
            MusicXMLImport::importScore(corpusBytes(path), "fallback", test::exportDate(), {});
        if (const auto* score = std::get_if<Score>(&result)) {
            EXPECT_FALSE(score->notes.empty());
            exportTo(*score, "suite-" + path.stem().string() + ".musicxml", std::nullopt);
        } else {
            EXPECT_EQ(path.extension(), ".mxl") << "only the compressed package is beyond this reader";
        }
    }
    std::string report;
    EXPECT_TRUE(validates(exports, corpora / "musicxml" / "schema", report)) << report;
}

// The fuzz target's hostile seeds (deep nesting, numbers beyond every range, entities) go
// through the import and every writer in the ordinary build too.
TEST(MusicXmlConformanceTest, HostileSeedsEndInAScoreOrARefusal)
{
    const std::filesystem::path seeds =
        std::filesystem::path(QV_SOURCE_DIR) / "QuorvalenModels/fuzz/corpus/MusicXmlImport";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
        SCOPED_TRACE(entry.path().filename().string());
        const auto result =
            MusicXMLImport::importScore(corpusBytes(entry.path()), "seed", test::exportDate(), {});
        // A refusal from a writer is as acceptable as a text, so the results are dropped.
        if (const auto* score = std::get_if<Score>(&result)) {
            (void)MusicXMLExport::exportScore(*score, test::exportDate(), std::nullopt, {}, {}, std::nullopt);
            (void)MIDIExport::exportScore(*score, std::nullopt, std::nullopt);
            (void)ASCIITabExport::exportScore(*score, 76, std::nullopt);
        }
        ++count;
    }
    // An empty seed folder would otherwise let the test pass without trying anything.
    EXPECT_GE(count, 1);
}

} // namespace
} // namespace qv
