/*
 * Runs ScoreExporter from request to written file, with a script in place of its dialogs, and
 * checks the bytes on disk, the proposed names and the questions asked. exportTo sets the path
 * that the save dialog will answer and then calls start, which asks for a conversion where a
 * played take needs one, asks for a path, and writes the file or shows a failure. MusicXML and
 * MIDI files are also checked with xmllint and Python's mido, and those checks are passed over
 * when the tools are missing.
 */
#include "ExportFixtures.h"

#include "ScoreExport/ScoreExportDialogs.h"
#include "ScoreExport/ScoreExporter.h"

#include "Shell/Localization/Localizer.h"
#include "TestSupport/TemporaryFolder.h"

#include "QuorvalenModels/Interchange/MusicXml/MusicXmlImport.h"

#include "MusicTheory/Chord.h"
#include "MusicTheory/NotationCore.h"

#include <QGuiApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <variant>

namespace qv {
namespace {

// Answers the export's questions from a script and records what was asked and shown.
class ScriptedExportDialogs final : public ScoreExportDialogs {
public:
    bool confirmConversion() override
    {
        ++conversionsAsked;
        noteBusyPointer();
        return confirm;
    }
    void showFailure(const QString& message) override
    {
        failures << message;
        noteBusyPointer();
    }
    std::optional<QString> chooseSavePath(const QString& fileName, ScoreExportFormat) override
    {
        proposed << fileName;
        noteBusyPointer();
        return answer;
    }

    // A dialog asked while the busy pointer is still up would leave it over the dialog.
    void noteBusyPointer()
    {
        // Once true it stays true, so a single check at the end of a test covers the dialogs asked
        // before it. overrideCursor is null while no override is set.
        askedWhileBusy = askedWhileBusy || QGuiApplication::overrideCursor() != nullptr;
    }

    bool confirm = true;
    // An empty answer stands for a cancelled save dialog. exportTo fills it anew before each
    // export.
    std::optional<QString> answer;
    int conversionsAsked = 0;
    bool askedWhileBusy = false;
    QStringList failures;
    QStringList proposed;
};

class ScoreExporterTest : public ::testing::Test {
protected:
    // The clock always gives the same time, 56 × 365 days after the epoch, so the results do not
    // depend on the day the tests run.
    ScoreExporterTest() : exporter(dialogs, [] { return Timestamp(std::chrono::hours(24 * 365 * 56)); }) {}

    QString path(const std::string& name) const { return QString::fromStdString((folder / name).string()); }

    void exportTo(const Score& score, ScoreExportFormat format, const std::string& name, bool drums = false)
    {
        // Must be set before start, which puts its questions and writes the file before it
        // returns. That is why the tests can read the file right after exportTo.
        dialogs.answer = path(name);
        ScoreExportRequest request;
        request.format = format;
        request.drums = drums;
        exporter.start(score, request);
    }

    // xmllint's report on a written file against the shared MusicXML schema; none when the
    // schema or xmllint is missing.
    std::optional<std::string> schemaReport(const std::string& name)
    {
        const std::filesystem::path schema = std::filesystem::path(QV_CORPORA_DIR) / "musicxml" / "schema";
        if (!std::filesystem::exists(schema / "musicxml.xsd") || !test::hasTool("xmllint"))
            return std::nullopt;
        // The schema refers to others by web address, and --nonet forbids fetching them. The
        // catalog maps those addresses to the local schema folder, once for URI lookups and once
        // for system identifiers.
        const std::string catalog =
            folder
                .write("catalog.xml", "<?xml version=\"1.0\"?>\n<catalog "
                                      "xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">\n"
                                      "  <rewriteURI uriStartString=\"http://www.musicxml.org/xsd/\" "
                                      "rewritePrefix=\"file://"
                                          + schema.string()
                                          + "/\"/>\n  <rewriteSystem "
                                            "systemIdStartString=\"http://www.musicxml.org/xsd/\" "
                                            "rewritePrefix=\"file://"
                                          + schema.string() + "/\"/>\n</catalog>\n")
                .string();
        // Error messages are merged into the output and the exit code is printed last, so the
        // caller gets the complaints and the verdict in one string; "rc=0" means the file is
        // valid.
        const std::string command = "XML_CATALOG_FILES='" + catalog + "' xmllint --noout --nonet --schema '"
                                    + (schema / "musicxml.xsd").string() + "' '" + (folder / name).string()
                                    + "' 2>&1; echo rc=$?";
        return test::commandOutput(command);
    }

    // Members are built from top to bottom and destroyed in reverse. The exporter is given the
    // dialogs, so they have to stand before it here.
    test::TemporaryFolder folder;
    ScriptedExportDialogs dialogs;
    ScoreExporter exporter;
};

TEST_F(ScoreExporterTest, EveryFormatIsWrittenWhereTheUserChoseWithItsOwnExtension)
{
    // The slash, colon and question mark each become a dash in the proposed name while the spaces
    // stay: "A/B: C?" gives "A-B- C-".
    const Score score = test::writtenScore("A/B: C?", 4);
    struct Case {
        ScoreExportFormat format;
        const char* typed;
        const char* written;
        const char* start;
    };
    // A bare name gains the format's extension and a different one is replaced: "song.xml" becomes
    // "song.musicxml", and "song.txt" becomes "song.pdf" for PDF. An empty start matches any
    // content, so those two rows check only the name and that something was written.
    for (const Case& c : {Case{ScoreExportFormat::quorValen, "song", "song.quorvalen", ""},
                          Case{ScoreExportFormat::musicXML, "song.xml", "song.musicxml", "<?xml"},
                          Case{ScoreExportFormat::midi, "song.midi", "song.mid", "MThd"},
                          Case{ScoreExportFormat::ascii, "song.txt", "song.txt", ""},
                          Case{ScoreExportFormat::pdf, "song.txt", "song.pdf", "%PDF"}}) {
        exportTo(score, c.format, c.typed);
        const std::string bytes = folder.read(c.written);
        EXPECT_FALSE(bytes.empty()) << c.written;
        // Searching backwards from position 0 can match only at the very beginning, so 0 means
        // that the file starts with these characters.
        EXPECT_EQ(bytes.rfind(c.start, 0), 0u) << c.written;
        EXPECT_EQ(dialogs.proposed.back(), "A-B- C-." + fileExtension(c.format));
    }
    EXPECT_TRUE(dialogs.failures.isEmpty()) << dialogs.failures.join('\n').toStdString();
    EXPECT_EQ(dialogs.conversionsAsked, 0);
    EXPECT_FALSE(dialogs.askedWhileBusy);
}

TEST_F(ScoreExporterTest, AFailedWriteIsToldToTheUserAndACancelledPanelWritesNothing)
{
    const Score score = test::writtenScore("Groove", 2);
    // A plain file named "taken" stands where the path needs a folder, so "taken/sub" cannot be
    // made and the write has to fail.
    folder.write("taken", "a file where a folder should be");
    exportTo(score, ScoreExportFormat::pdf, "taken/sub/groove.pdf");
    ASSERT_EQ(dialogs.failures.size(), 1);
    EXPECT_TRUE(dialogs.failures.front().contains("groove.pdf")) << dialogs.failures.front().toStdString();
    EXPECT_FALSE(std::filesystem::exists(folder / "taken/sub/groove.pdf"));

    dialogs.failures.clear();
    dialogs.answer.reset();
    exporter.start(score, ScoreExportRequest{});
    EXPECT_TRUE(dialogs.failures.isEmpty());
    EXPECT_FALSE(dialogs.askedWhileBusy) << "the pointer is back before every dialog";
    // The single entry is the file "taken" itself: the failed export left nothing half written and
    // the cancelled one created nothing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(ScoreExporterTest, APlayedTakeIsWrittenDownFirstOnlyForTheFormatsThatNeedNotation)
{
    Score take = test::writtenScore("Take", 4);
    take.origin = ScoreContent::Origin::played;
    // MIDI needs no notation, so the take is written without a question.
    exportTo(take, ScoreExportFormat::midi, "take.mid");
    EXPECT_EQ(dialogs.conversionsAsked, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "take.mid"));

    // Declining the conversion ends the export without a file, and the final check on failures
    // shows that it is not reported as one.
    dialogs.confirm = false;
    exportTo(take, ScoreExportFormat::pdf, "refused.pdf");
    EXPECT_EQ(dialogs.conversionsAsked, 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "refused.pdf"));

    dialogs.confirm = true;
    exportTo(take, ScoreExportFormat::pdf, "take.pdf");
    EXPECT_EQ(dialogs.conversionsAsked, 2);
    EXPECT_TRUE(std::filesystem::exists(folder / "take.pdf"));
    // The proposed name comes from the title of the converted score, not from the take's own.
    EXPECT_EQ(dialogs.proposed.back(),
              localizedFormat("scores.written.title", {std::string("Take")}) + ".pdf");
    EXPECT_TRUE(dialogs.failures.isEmpty());

    // A single note fits no rhythm grid.
    Score lone = test::writtenScore("Lone", 1);
    // Keeps the first note only.
    lone.notes.erase(lone.notes.begin() + 1, lone.notes.end());
    lone.origin = ScoreContent::Origin::played;
    for (const ScoreExportFormat format :
         {ScoreExportFormat::musicXML, ScoreExportFormat::ascii, ScoreExportFormat::pdf})
        exportTo(lone, format, "lone");
    // One message for each of the three formats. The count of questions stays at 2, so the missing
    // grid is found before the user is asked to confirm a conversion that could not succeed.
    EXPECT_EQ(dialogs.failures, QStringList(3, localized("scores.error.noGrid")));
    EXPECT_EQ(dialogs.conversionsAsked, 2);
    EXPECT_FALSE(dialogs.askedWhileBusy);
}

TEST_F(ScoreExporterTest, ExportedMusicXMLValidatesAgainstTheSchema)
{
    Score score = test::writtenScore("Schema", 4);
    // Between them the symbols cover a plain seventh, a sharp root with an altered fifth over a
    // slash bass, and a suspended chord.
    score.grid =
        HarmonicGrid({ChordEntry(Uuid::random(), 1, 1, "Cmaj7"), ChordEntry(Uuid::random(), 2, 1, "F#m7b5/C"),
                      ChordEntry(Uuid::random(), 3, 1, "G7sus4")});
    score.drums = {{0.0, GroovePiece::kick, false}, {0.5, GroovePiece::snare, true}};
    exportTo(score, ScoreExportFormat::musicXML, "schema.musicxml", true);
    const auto report = schemaReport("schema.musicxml");
    if (!report)
        GTEST_SKIP() << "the MusicXML schema or xmllint is missing";
    EXPECT_NE(report->find("rc=0"), std::string::npos) << *report;
    // A file that had dropped the chords could still be valid, so their presence is checked
    // separately.
    EXPECT_NE(folder.read("schema.musicxml").find("<harmony"), std::string::npos);
}

// Every named chord of the theory core, on roots with accidentals and over slash basses,
// with lyrics beside them: the file validates and reads back with the same chords.
TEST_F(ScoreExporterTest, ExportedChordsAndLyricsValidateAndReadBack)
{
    const char* roots[] = {"C", "F♯", "B♭"};
    std::vector<std::string> symbols;
    for (const char* root : roots)
        for (const ChordSymbol& symbol : ChordSymbol::all())
            for (const char* bass : {"", "/E"}) {
                // Only the root is taken from this parse; the symbol comes from the loop, and the
                // slash bass is appended as text.
                const auto chord = Chord::parse(root);
                symbols.push_back(displayText(Chord{chord->root, symbol, std::nullopt}, NotationSystem::anglo)
                                  + bass);
            }
    // Two symbols go in a measure, rounded up: 5 symbols need (5 + 1) / 2 = 3 measures.
    const auto measures = static_cast<int>((symbols.size() + 1) / 2);
    Score score = test::writtenScore("Chords", measures);
    std::vector<ChordEntry> entries;
    // Even indexes fall on beat 1 and odd ones on beat 3: index 4 gives measure 4 / 2 + 1 = 3,
    // beat 1, and index 5 the same measure, beat 3.
    for (std::size_t i = 0; i < symbols.size(); ++i)
        entries.emplace_back(Uuid::random(), static_cast<std::int64_t>(i / 2 + 1), i % 2 == 0 ? 1 : 3,
                             symbols[i]);
    score.grid = HarmonicGrid(entries);
    score.lyrics =
        Lyrics({LyricLine(Uuid::random(), "first words", 1), LyricLine(Uuid::random(), "later", 3)});
    exportTo(score, ScoreExportFormat::musicXML, "chords.musicxml");
    // Without the schema or xmllint only this check is passed over. Reading the file back needs
    // neither, so the test goes on instead of skipping.
    if (const auto report = schemaReport("chords.musicxml")) {
        EXPECT_NE(report->find("rc=0"), std::string::npos) << report->substr(0, 2000);
    }
    const std::string bytes = folder.read("chords.musicxml");
    const auto read =
        MusicXMLImport::importScore(std::as_bytes(std::span(bytes.data(), bytes.size())), "Chords",
                                    Timestamp(), [](const std::string& label) { return label; });
    // Fatal, because std::get would throw if the import had returned its other alternative.
    ASSERT_TRUE(std::holds_alternative<Score>(read));
    const Score& back = std::get<Score>(read);
    // Equal sizes are required before the loop, which uses one index for both lists.
    ASSERT_EQ(back.grid.entries().size(), score.grid.entries().size());
    for (std::size_t i = 0; i < score.grid.entries().size(); ++i) {
        const auto& was = score.grid.entries()[i];
        const auto& is = back.grid.entries()[i];
        EXPECT_EQ(std::pair(was.measure(), was.beat()), std::pair(is.measure(), is.beat())) << was.symbol();
        // Parsed chords are compared, not their texts, so a symbol may come back in another
        // spelling as long as it means the same chord.
        EXPECT_EQ(Chord::parse(is.symbol()), Chord::parse(was.symbol())) << was.symbol();
    }
    ASSERT_EQ(back.lyrics.lines().size(), 2u);
    EXPECT_EQ(back.lyrics.lines()[1].text, "later");
    EXPECT_EQ(back.lyrics.lines()[1].measure, std::optional<std::int64_t>(3));
}

TEST_F(ScoreExporterTest, ExportedMIDIReadsBackWithRepeatsPlayedOutAndDrumsOnlyWhenAsked)
{
    // The system's interpreter carries the packaged module even when another python3 is first on the path.
    std::string python;
    // Each candidate is tried by really importing mido, and the first to exit with 0 is kept.
    for (const char* candidate : {"python3", "/usr/bin/python3"})
        if (python.empty()
            && std::system((std::string(candidate) + " -c 'import mido' >/dev/null 2>&1").c_str()) == 0)
            python = candidate;
    if (python.empty())
        GTEST_SKIP() << "python3 mido is not installed";
    Score score = test::writtenScore("Loop", 2);
    ScoreMarks::ByMeasure marks;
    // Measures are counted from 1, and the repeat end's 2 is the total number of passes, not the
    // extra ones.
    marks[1].repeatStart = true;
    marks[2].repeatEnd = 2;
    score.marks = ScoreMarks(marks);
    score.drums = {{0.0, GroovePiece::kick, false}};
    const auto read = [&](const std::string& name) {
        // Prints the number of tracks, then the notes in the second track. A note_on with velocity
        // 0 ends a note in MIDI, so those are left out; counting them could double the result.
        return test::commandOutput(
            python + " -c \"import mido; f = mido.MidiFile('" + (folder / name).string()
            + "'); print(len(f.tracks), sum(1 for t in f.tracks[1] if t.type == 'note_on' and "
              "t.velocity > 0))\"");
    };
    exportTo(score, ScoreExportFormat::midi, "plain.mid");
    // A tempo track and the bass; the two bars of four notes played twice.
    EXPECT_EQ(read("plain.mid"), "2 16\n");
    exportTo(score, ScoreExportFormat::midi, "drums.mid", true);
    // The drums add a third track, while the count stays at 16 because it reads only the bass
    // track.
    EXPECT_EQ(read("drums.mid"), "3 16\n");
    score.drums.clear();
    exportTo(score, ScoreExportFormat::midi, "none.mid", true);
    // Asking for drums that the score does not have adds no empty track.
    EXPECT_EQ(read("none.mid"), "2 16\n");
}

} // namespace
} // namespace qv
