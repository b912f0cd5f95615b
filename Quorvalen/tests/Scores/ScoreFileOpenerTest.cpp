/*
 * Follows a document from its file into the library: it is read, routed by the kind it declares,
 * compared with the stored score of the same identifier, then saved and given back. The first
 * tests call ScoreFileOpener directly; the later ones put ScoreFileReceiver before it, which takes
 * paths from ScoreFileInbox and passes each opened score to a callback. A file that fails gives no
 * score, and the reason goes to the dialogs, where the tests read it. The inbox and OpenScoreIDs
 * are shared by the whole process, so tests empty the inbox before they use it and take out the
 * identifiers they put in.
 */
#include "ScoreFixtures.h"

#include "QuorvalenModels/Score/ScoreJson.h"
#include "QuorvalenModels/Storage/DocumentJson.h"
#include "Scores/OpenScoreIDs.h"
#include "Scores/QtScoreDialogs.h"
#include "Scores/ScoreFileInbox.h"
#include "Scores/ScoreFileOpener.h"
#include "Scores/ScoreFileReceiver.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Windows/NextAlertReading.h"

#include "TestSupport/QtTestSupport.h"

#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <sys/stat.h>

namespace qv {
namespace {

using test::makeScore;

class ScoreFileOpenerTest : public test::TemporaryFolderTest {
protected:
    // Writes the file through the store's own encoder, so the opener meets the same format the
    // library keeps.
    QString writeScore(const std::string& name, const Score& score) const
    {
        const Bytes bytes = ScoreStore::encode(score);
        return QString::fromStdString(folder.write(name, std::string(bytes.begin(), bytes.end())).string());
    }
    // Writes a document with a version and a kind and nothing else: enough to be routed, but with
    // no contents to open.
    QString writeKind(const std::string& name, const std::string& kind) const
    {
        const std::string json = writeDocumentJson({{"formatVersion", 1}, {"kind", kind}});
        const Bytes bytes = QuorvalenFileCodec::encode(
            std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
        return QString::fromStdString(folder.write(name, std::string(bytes.begin(), bytes.end())).string());
    }

    // Declared before the library, whose clock function points back to it.
    test::SteppingClock clock;
    ScoreLibrary library{folder / "Partitions", std::nullopt, clock.clock()};
    test::ScriptedOpeningDialogs dialogs;
};

// Each document goes where the kind it declares says, learnt once: only a document that
// declares another kind is offered to the preset importer (which reads it whole), and a
// kind no importer takes is told as unreadable.
TEST_F(ScoreFileOpenerTest, DocumentsAreRoutedByTheirContent)
{
    QStringList offered;
    QStringList presets;
    QStringList backing;
    DocumentRoutes routes;
    routes.presetFiles = [&](const QStringList& paths) {
        offered << paths;
        const bool isPreset = paths.front().contains(QStringLiteral("preset"));
        if (isPreset)
            presets << paths;
        return isPreset ? QStringList() : paths;
    };
    routes.backingTrack = [&](const QString& path) { backing << path; };
    ScoreFileOpener opener(library, dialogs, routes);

    const QString preset = writeKind("preset.quorvalen", "quorvalen.amppreset");
    const QString track = writeKind("track.quorvalen", "quorvalen.backtrack");
    const QString score = writeScore("song.quorvalen", makeScore("Song"));
    const QString unknown = writeKind("later.quorvalen", "quorvalen.later");
    const std::vector<Score> opened = opener.openFiles({preset, track, score, unknown});

    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().title, "Song");
    // The track and the score never reach the importer, since their kinds are already settled. The
    // unknown one does, comes back refused, and makes the single failure below.
    EXPECT_EQ(offered, (QStringList{preset, unknown}));
    EXPECT_EQ(presets, QStringList{preset});
    EXPECT_EQ(backing, QStringList{track});
    EXPECT_EQ(dialogs.failures, QStringList{localized("scores.open.unreadable")});
    EXPECT_EQ(library.scores().size(), 1u);
}

TEST(DocumentKindTest, OnlyTheOutermostKindCountsAndReadingStopsThere)
{
    // The first text breaks off inside an array, so a full parse would fail before giving any
    // kind. The place of the member does not matter, as the case with the notes first shows, but a
    // kind inside another object or an array does not count, nor does one that is not a string.
    const std::pair<std::string, std::string> cases[] = {
        // Routed as soon as the kind is known: the backing reader tells what follows is broken.
        {R"({"formatVersion": 1, "kind": "quorvalen.backtrack", "song": [)", "quorvalen.backtrack"},
        {R"({"song": {"kind": "quorvalen.backtrack"}, "notes": []})", ""},
        {R"([{"kind": "quorvalen.backtrack"}])", ""},
        {R"({"kind": 5, "notes": []})", ""},
        {R"({"notes": [], "kind": "quorvalen.amppreset"})", "quorvalen.amppreset"},
        {"{not json", ""},
    };
    for (const auto& [text, kind] : cases)
        EXPECT_EQ(documentKind(Bytes(text.begin(), text.end())), kind) << text;
}

// The question about a score already in the library names it by its title as written, also
// when the title looks like markup.
TEST(ScoreOpenConflictTest, TheQuestionNamesTheTitleAsWritten)
{
    const QString question = localizedFormat("scores.open.conflict.title", {std::string("<b>Blues</b>")});
    // Set up before the question is asked, because askConflict returns only once there is a choice
    // and nothing after it could look at the alert while it shows.
    const auto spoken = test::readNextAlertFor(question);
    QtScoreDialogs dialogs;
    EXPECT_EQ(dialogs.askConflict(makeScore("<b>Blues</b>"), false), ConflictChoice::cancel);
    EXPECT_TRUE(*spoken) << "read and shown with its tags";
}

TEST_F(ScoreFileOpenerTest, WhatCannotBeOpenedIsToldToTheUser)
{
    // Built without routes, so a backing track has nowhere to go and gets a message of its own.
    ScoreFileOpener opener(library, dialogs);
    Score future = makeScore("Future");
    // One above the version 1 that writeKind declares. The file decodes well, so it is told as too
    // new and not as unreadable.
    future.formatVersion = 2;
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {QString::fromStdString((folder / "gone.quorvalen").string()),
         localizedFormat("scores.open.missing", {(folder / "gone.quorvalen").string()})},
        {QString::fromStdString(folder.write("junk.quorvalen", "{not json").string()),
         localized("scores.open.unreadable")},
        {writeScore("future.quorvalen", future), localized("scores.open.tooNew")},
        {writeKind("track.quorvalen", "quorvalen.backtrack"), localized("scores.open.backingUnavailable")},
    };
    for (const auto& one : cases) {
        // Cleared at each turn, so that the comparison sees exactly one message, the one for this
        // file.
        dialogs.failures.clear();
        EXPECT_FALSE(opener.openFile(one.path).has_value()) << one.path.toStdString();
        EXPECT_EQ(dialogs.failures, QStringList{one.message}) << one.path.toStdString();
    }
    EXPECT_TRUE(library.scores().empty());
}

TEST_F(ScoreFileOpenerTest, TheSameScoreOpenedAgainIsNotAskedAbout)
{
    ScoreFileOpener opener(library, dialogs);
    const QString path = writeScore("song.quorvalen", makeScore("Song"));
    const std::optional<Score> first = opener.openFile(path);
    ASSERT_TRUE(first);
    // The identifier and the contents match what is stored, so the stored score comes back. The
    // clock moves at each reading, so a second save would show as a later modified time.
    const std::optional<Score> second = opener.openFile(path);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->modified, first->modified);
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(ScoreFileOpenerTest, AnOlderDocumentsRepeatsMoveToMarksOnceAsTheLibrarysOwnDo)
{
    // 24 notes of half a second each give the sections twelve seconds of music to lie on.
    Score score = makeScore("Older", 24);
    score.sections = ScoreSections({{"Verse", 1, 2}, {"Chorus", 3}});
    // Written before marks existed: no marks member at all.
    nlohmann::json json = nlohmann::json::parse(scoreDocumentText(score));
    json.erase("marks");
    const std::string text = json.dump();
    // Encoded by hand, as ScoreStore::encode starts from a Score and could not write this altered
    // text.
    const Bytes bytes = QuorvalenFileCodec::encode(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    const QString path = QString::fromStdString(
        folder.write("older.quorvalen", std::string(bytes.begin(), bytes.end())).string());

    ScoreFileOpener opener(library, dialogs);
    const std::optional<Score> opened = opener.openFile(path);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->sections.sections().empty());
    // The expected marks come from the same conversion applied to the score in memory. It may give
    // nothing, so it is checked before it is read.
    ASSERT_TRUE(score.migratedSectionsToMarks());
    EXPECT_EQ(opened->marks, score.migratedSectionsToMarks()->marks);
    ASSERT_NE(library.score(score.id()), nullptr);
    EXPECT_EQ(library.score(score.id())->marks, opened->marks) << "stored moved over";
    // Opened again, it is the same score: nothing is asked.
    ASSERT_TRUE(opener.openFile(path));
    // The file still holds sections and no marks, so it has to be moved over again before it is
    // compared. Compared as written, it would differ from the stored score and raise a question.
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(ScoreFileOpenerTest, ATakenIdentifierWithOtherContentsFollowsTheAnswer)
{
    ScoreFileOpener opener(library, dialogs);
    const Score stored = makeScore("Stored");
    ASSERT_TRUE(library.save(stored));
    // The copy keeps the identifier and changes only the title, which is enough to make the
    // contents differ.
    Score incoming = stored;
    incoming.title = "Incoming";
    const QString path = writeScore("incoming.quorvalen", incoming);

    // The script gives its first answer without using it up, so it is set again before each
    // opening.
    dialogs.answers = {ConflictChoice::cancel};
    EXPECT_FALSE(opener.openFile(path));
    EXPECT_EQ(library.scores().size(), 1u);

    // The incoming score gets a new identifier and the title of a copy, and the stored one stays
    // as it was.
    dialogs.answers = {ConflictChoice::keepBoth};
    const std::optional<Score> copy = opener.openFile(path);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->id(), stored.id());
    EXPECT_EQ(copy->title, localizedFormat("partitions.copy", {std::string("Incoming")}).toStdString());
    EXPECT_EQ(library.score(stored.id())->title, "Stored");

    // The incoming contents take over the stored identifier. This save is later than that of the
    // copy, so the score moves to the front of the library.
    dialogs.answers = {ConflictChoice::replace};
    const std::optional<Score> replaced = opener.openFile(path);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->id(), stored.id());
    EXPECT_EQ(library.score(stored.id())->title, "Incoming");
    EXPECT_EQ(library.scores().front().id(), stored.id());
    ASSERT_EQ(dialogs.asked.size(), 3u);
    // The question names the score that would be lost, not the one coming in.
    EXPECT_EQ(dialogs.asked.front().title, "Stored");
    EXPECT_FALSE(dialogs.asked.front().isEdited);
}

// A file opened while the library still reads its folder waits for the reading: a score
// the folder holds with other contents is asked about, never written over unasked.
TEST_F(ScoreFileOpenerTest, AFileOpenedWhileTheFolderIsReadWaitsForTheReading)
{
    const Score stored = makeScore("Stored");
    // Saved through the first library only to put the file in the folder; the second one below has
    // to find it there by reading.
    ASSERT_TRUE(library.save(stored));
    Score incoming = stored;
    incoming.title = "Incoming";
    const QString path = writeScore("incoming.quorvalen", incoming);

    ScoreLibrary reading(library.directory(), std::nullopt, clock.clock(), nullptr,
                         ScoreLibrary::Reading::inBackground);
    ScoreFileOpener opener(reading, dialogs);
    dialogs.answers = {ConflictChoice::cancel};
    // The outer optional tells whether the callback has run, the inner one whether it was given a
    // score. A cancelled opening is thus told apart from one still waiting.
    std::optional<std::optional<Score>> opened;
    opener.open(ScoreFileOpener::read(path), [&](std::optional<Score> score) { opened = std::move(score); });
    // The file itself is already read at this point, so what the opening waits for is the library.
    EXPECT_FALSE(opened.has_value());
    // Waiting here turns the event loop, which lets the reading end and the question be asked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.has_value(); }, test::patientMilliseconds));
    EXPECT_FALSE(opened->has_value());
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked.front().title, "Stored");
    // Checked in memory and then on disk, since a file written over would not show in the library
    // that is already loaded.
    EXPECT_EQ(reading.score(stored.id())->title, "Stored");
    EXPECT_EQ(ScoreStore::load(reading.directory() / (stored.id().toString() + ".quorvalen")).title,
              "Stored");
}

TEST_F(ScoreFileOpenerTest, AScoreOpenInAnEditorIsNeverReplaced)
{
    ScoreFileOpener opener(library, dialogs);
    const Score stored = makeScore("Stored");
    ASSERT_TRUE(library.save(stored));
    Score incoming = stored;
    incoming.title = "Incoming";
    OpenScoreIDs::shared().insert(stored.id());
    // The script asks for a replacement, and even so the opening gives nothing: the answer alone
    // is not enough while the score is being edited.
    dialogs.answers = {ConflictChoice::replace};
    EXPECT_FALSE(opener.openFile(writeScore("incoming.quorvalen", incoming)));
    // Taken out before the next ASSERT, which could leave the test early and keep the identifier
    // in the shared set for later tests.
    OpenScoreIDs::shared().erase(stored.id());
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(dialogs.asked.front().isEdited);
    EXPECT_EQ(library.score(stored.id())->title, "Stored");
}

// Files arriving while a delivery shows an alert wait for the next delivery.
class ReenteringDialogs final : public DocumentOpeningDialogs {
public:
    QStringList chooseDocuments() override { return {}; }
    ConflictChoice askConflict(const Score&, bool) override { return ConflictChoice::cancel; }
    void showOpenFailure(const QString& message) override
    {
        failures << message;
        if (!late.isEmpty()) {
            // The path is moved out of late before the delivery, so an alert shown during that
            // delivery would not hand the same file over again.
            ScoreFileInbox::shared().accept({std::exchange(late, {})});
            receiver->deliverPending();
        }
    }
    // Set after construction, because the receiver needs an opener and the opener needs these
    // dialogs. It has to be set before an alert shows while late holds a path.
    ScoreFileReceiver* receiver = nullptr;
    QString late;
    QStringList failures;
};

TEST_F(ScoreFileOpenerTest, TheReceiverDeliversEachFileOnceAndIsNotReEntered)
{
    // Files left by an earlier test would otherwise be delivered here and change the counts.
    ScoreFileInbox::shared().takePending();
    ScoreFileInbox::shared().takeRefused();
    ReenteringDialogs alerts;
    ScoreFileOpener opener(library, alerts);
    std::vector<std::string> readers;
    ScoreFileReceiver receiver(ScoreFileInbox::shared(), opener,
                               [&](const Score& score) { readers.push_back(score.title); });
    alerts.receiver = &receiver;
    alerts.late = writeScore("late.quorvalen", makeScore("Late"));
    const QString notes = QString::fromStdString(folder.write("notes.txt", "E A D G").string());
    // The text file is no document, so it is told in an alert, and that alert is what brings the
    // late file in while the song still waits.
    ScoreFileInbox::shared().accept({notes, writeScore("song.quorvalen", makeScore("Song"))});

    // A delivery entered from the alert would have opened the late file first.
    receiver.deliverPending();
    EXPECT_EQ(alerts.failures,
              QStringList{localizedFormat("scores.open.notDocument", {notes.toStdString()})});
    // The late file is delivered by the next delivery, once this one is over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return readers.size() == 2; }, test::patientMilliseconds));
    // Song comes first because the inner deliverPending leaves the late file alone. Two entries
    // and no more show that neither file is delivered twice.
    EXPECT_EQ(readers, (std::vector<std::string>{"Song", "Late"}));
}

// A reader that notes the thread it runs on and, while reading, waits until the main thread
// has turned its event loop, which a reading on the main thread could never see.
class ReadingWatch {
public:
    // The reader returned keeps a pointer to this object, so the watch has to outlive the receiver
    // that calls it.
    ScoreFileReceiver::Reader reader()
    {
        return [this](const QString& path) {
            // The QObject belongs to the thread that created it, here the one running the test, so
            // comparing threads tells whether the reading left it.
            readOnMainThread = QThread::currentThread() == mainThreadObject_.thread();
            std::atomic<bool> turned = false;
            // A queued call runs only when the event loop of the object's thread turns, so the
            // flag can change only if that thread is free during the reading.
            QMetaObject::invokeMethod(
                &mainThreadObject_, [&turned] { turned = true; }, Qt::QueuedConnection);
            // Sleeps in steps of 5 ms and gives up after patientMilliseconds, so a blocked main
            // thread fails the test and does not hang it.
            for (int waited = 0; !turned && waited < test::patientMilliseconds; waited += 5)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            answeredWhileReading = turned.load();
            return ScoreFileOpener::read(path);
        };
    }

    // Both start at the value that fails the test, so a reader that is never called cannot pass.
    // They are atomic because the reading thread writes them and the test reads them.
    std::atomic<bool> answeredWhileReading = false;
    std::atomic<bool> readOnMainThread = true;

private:
    QObject mainThreadObject_;
};

// Files handed over, and files picked in the open panel, which go through the inbox the same
// way, are read on the receiver's own thread: the hand-over returns before anything is read,
// the window goes on answering while a document is read, and each score opens once read. A
// cancelled panel hands nothing over.
TEST_F(ScoreFileOpenerTest, FilesHandedOverOrPickedAreReadOffTheMainThreadWhileTheWindowAnswers)
{
    for (const bool picked : {false, true}) {
        SCOPED_TRACE(picked ? "picked in the panel" : "handed over");
        ScoreFileInbox::shared().takePending();
        ScoreFileInbox::shared().takeRefused();
        ScoreFileOpener opener(library, dialogs);
        std::vector<std::string> readers;
        // Declared before the receiver, so it is destroyed after it.
        ReadingWatch watch;
        ScoreFileReceiver receiver(
            ScoreFileInbox::shared(), opener, [&](const Score& score) { readers.push_back(score.title); },
            nullptr, watch.reader());
        // The library and the folder are kept for both rounds, so the second one needs file names
        // of its own.
        const std::string prefix = picked ? "picked-" : "given-";
        const QStringList files{writeScore(prefix + "song.quorvalen", makeScore("Song")),
                                writeScore(prefix + "riff.quorvalen", makeScore("Riff"))};
        if (picked) {
            // An empty panel stands for a cancelled one.
            dialogs.panel.clear();
            opener.openWithPanel();
            EXPECT_TRUE(ScoreFileInbox::shared().pending().isEmpty());
            dialogs.panel = files;
            // No deliverPending is needed after this: picked files set off the delivery
            // themselves, while files put straight into the inbox wait for the call.
            opener.openWithPanel();
        } else {
            ScoreFileInbox::shared().accept(files);
            receiver.deliverPending();
            EXPECT_TRUE(receiver.isDelivering());
        }
        // Nothing has opened yet, as the event loop has not turned since the files were handed
        // over.
        EXPECT_TRUE(readers.empty());
        // Each of the two readings may wait up to patientMilliseconds for the main thread, so the
        // limit is three times that.
        ASSERT_TRUE(QTest::qWaitFor([&] { return readers.size() == 2; }, 3 * test::patientMilliseconds));
        EXPECT_EQ(readers, (std::vector<std::string>{"Song", "Riff"}));
        EXPECT_FALSE(watch.readOnMainThread);
        EXPECT_TRUE(watch.answeredWhileReading);
        EXPECT_FALSE(receiver.isDelivering());
    }
}

// A named pipe would block the open and a link to a device would read without end: only
// regular files are read, without blocking and never beyond the cap.
TEST_F(ScoreFileOpenerTest, OnlyRegularFilesAreReadAndNeverBlock)
{
    ScoreFileOpener opener(library, dialogs);
    const auto pipe = folder / "pipe.quorvalen";
    // The pipe has no writer, so a plain open for reading would wait for one and the test would
    // never end.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto zeros = folder / "zeros.quorvalen";
    std::filesystem::create_symlink("/dev/zero", zeros);
    std::filesystem::create_directory(folder / "folder.quorvalen");
    // All three exist, so they are told as unreadable and not as missing.
    for (const auto& path : {pipe, zeros, folder / "folder.quorvalen"}) {
        dialogs.failures.clear();
        EXPECT_FALSE(opener.openFile(QString::fromStdString(path.string())).has_value()) << path;
        EXPECT_EQ(dialogs.failures, QStringList{localized("scores.open.unreadable")}) << path;
    }
}

// Forty missing files handed over at once make one alert naming a few and counting the
// rest, not forty alerts one after another.
TEST_F(ScoreFileOpenerTest, MissingFilesHandedOverAreToldInOneAlert)
{
    ScoreFileInbox::shared().takePending();
    ScoreFileInbox::shared().takeRefused();
    ScoreFileOpener opener(library, dialogs);
    std::vector<std::string> readers;
    ScoreFileReceiver receiver(ScoreFileInbox::shared(), opener,
                               [&](const Score& score) { readers.push_back(score.title); });
    QStringList paths;
    for (int i = 0; i < 40; ++i)
        paths << QString::fromStdString((folder / ("gone-" + std::to_string(i) + ".quorvalen")).string());
    // Missing counts before the extension: this one joins the missing files and is not told as a
    // file that is no document.
    paths << QString::fromStdString((folder / "gone.txt").string());
    paths << writeScore("song.quorvalen", makeScore("Song"));
    ScoreFileInbox::shared().accept(paths);
    receiver.deliverPending();

    ASSERT_TRUE(QTest::qWaitFor([&] { return !receiver.isDelivering(); }, test::patientMilliseconds));
    EXPECT_EQ(readers, std::vector<std::string>{"Song"});
    ASSERT_EQ(dialogs.failures.size(), 1);
    const QStringList lines = dialogs.failures.front().split(QLatin1Char('\n'));
    // One heading, five paths and one closing line. 40 documents and the text file make 41
    // missing, and with five named 36 are left to count.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines.front(), QString::fromStdString(localizedCount("scores.open.missingMany", 41)));
    // Checked only to be one of the paths handed over, so the choice of those named stays free.
    EXPECT_TRUE(paths.contains(lines.at(1))) << lines.at(1).toStdString();
    EXPECT_EQ(lines.back(), QString::fromStdString(localizedCount("scores.open.missingMore", 36)));

    // A single missing file gets the plain message with its path, without heading or count, and it
    // is told before deliverPending returns.
    dialogs.failures.clear();
    ScoreFileInbox::shared().accept({paths.at(3)});
    receiver.deliverPending();
    EXPECT_EQ(dialogs.failures,
              QStringList{localizedFormat("scores.open.missing", {paths.at(3).toStdString()})});
}

} // namespace
} // namespace qv
