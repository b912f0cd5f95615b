/*
 * Takes a song document from disk into the library, then settles whether the opened song replaces
 * the one in the session. The fixture writes an encoded document to a temporary folder, starts an
 * opening owned by `owner`, and watches it through a QPointer that turns null when the opening is
 * deleted. Outcomes reach the tests by two routes: the callback adds titles to `arrived`, the
 * dialogs add messages to `told`. The reading runs off the main thread, so the tests turn the
 * event loop before checking either.
 */
#include "Backing/BackingSession.h"
#include "Backing/BackingSongLibrary.h"
#include "BackingLibrary/BackingDocumentRoute.h"
#include "BackingLibrary/UnsavedSongQuestion.h"
#include "Shell/Navigation/Navigator.h"

#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Library/BackingTrackDocument.h"
#include "QuorvalenBacking/Session/BackingRenderService.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <TestSupport/TemporaryFolder.h>

#include "ScriptedBackingDialogs.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Keeps what it was shown where the test still finds it once the opening has gone.
class WitnessDialogs : public ScriptedDialogs {
public:
    explicit WitnessDialogs(Strings& told) : told_(told) {}
    void alert(const QString& message) override { told_.push_back(message.toStdString()); }

private:
    Strings& told_;
};

class BackingDocumentOpeningTest : public test::TemporaryFolderTest {
protected:
    // An opening of the document at `path`, started; the dialogs stay the opening's.
    QPointer<BackingDocumentOpening> open(const std::string& path)
    {
        // Kept raw because the unique_ptr below gives the dialogs away. `dialogs` is valid only
        // while the opening lives, so use it before waiting for the opening to go; a second call
        // to open() points it at the new dialogs.
        dialogs = new WitnessDialogs(told);
        auto* opening = new BackingDocumentOpening(
            library, std::unique_ptr<BackingFileDialogs>(dialogs), nullptr,
            [this](const BackingSong& song) { arrived.push_back(song.title); }, &owner);
        // Not ASSERT_TRUE, which returns without a value and so can't compile in a function that
        // returns one.
        EXPECT_TRUE(opening->start(QString::fromStdString(path)));
        return opening;
    }
    std::string document(const std::string& name, const std::string& title, int version = 1) const
    {
        BackingSong song;
        song.id = Uuid::random();
        song.title = title;
        // std::get throws if the text didn't parse to a ChordChart, so a bad chart stops the test
        // here.
        song.chart = std::get<ChordChart>(parseChartText("| C7 | F7 | C7 | G7 |", {}, Meter::fourFour));
        song.style = "blues";
        song.formatVersion = version;
        const auto bytes = BackingTrackDocument::encode(song, std::nullopt);
        return folder.write(name, std::string(bytes.begin(), bytes.end())).string();
    }

    BackingSongLibrary library{folder / "Grilles"};
    // Goes before the library, taking any opening left with it.
    QObject owner;
    WitnessDialogs* dialogs = nullptr;
    Strings told;
    Strings arrived;
};

TEST_F(BackingDocumentOpeningTest, ReadsOnTheWorkerWithProgressThenShowsTheSongAndGoes)
{
    const auto opening = open(document("friend.quorvalen", "From a friend"));
    // Nothing is read on the main thread: the progress window stands for the reading.
    EXPECT_TRUE(opening->isReading());
    EXPECT_TRUE(library.songs().empty());
    EXPECT_EQ(dialogs->progress, std::vector<int>{-1});
    // Waiting for the pointer to turn null covers the whole run, so the song's arrival can be
    // checked straight after. The minute is only a ceiling: qWaitFor returns as soon as the
    // condition holds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opening.isNull(); }, 60'000));
    EXPECT_EQ(arrived, Strings{"From a friend"});
    ASSERT_EQ(library.songs().size(), 1u);
    EXPECT_EQ(library.songs().front().title, "From a friend");
    EXPECT_TRUE(told.empty());

    // A document that cannot be used is told, shows nothing and goes all the same.
    const auto future = open(document("future.quorvalen", "Future", 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return future.isNull(); }, 60'000));
    EXPECT_EQ(
        told,
        Strings{"This backing track was made by a newer version of Quorvalen. Update Quorvalen to open it."});
    // Both still hold just the first document's song, so the refused one was neither passed to the
    // callback nor stored.
    EXPECT_EQ(arrived, Strings{"From a friend"});
    EXPECT_EQ(library.songs().size(), 1u);
}

TEST_F(BackingDocumentOpeningTest, ACancelledOpeningStoresAndShowsNothing)
{
    const auto opening = open(document("friend.quorvalen", "From a friend"));
    dialogs->cancelImport();
    EXPECT_FALSE(dialogs->progressShown);
    // The checks for nothing stored or shown mean something only once the read has ended; made
    // earlier, they would pass even if cancelling had no effect.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opening->isReading(); }, 60'000));
    // What the finished read posted back has been handled.
    QCoreApplication::processEvents();
    EXPECT_TRUE(arrived.empty());
    EXPECT_TRUE(library.songs().empty());
    EXPECT_TRUE(told.empty());
}

// Replies with a preset answer, where true gives up the edits, and counts the calls so that a
// question never put can be told from one answered.
class AnsweringQuestion : public UnsavedSongQuestion {
public:
    bool dropUnsavedEdits(const QString&, const QString&) override
    {
        ++asked;
        return answer;
    }
    int asked = 0;
    bool answer = false;
};

TEST_F(BackingDocumentOpeningTest, TheOpenedSongPlaysUnlessTheUserKeepsTheEditsOfTheSongPlaying)
{
    struct Case {
        const char* name;
        bool edited;
        bool dropEdits;
        bool plays;
    };
    // In the first case the answer is set to false yet the song must play, which shows that
    // without edits the answer plays no part.
    for (const Case c : {Case{"nothing to lose", false, false, true}, Case{"edits dropped", true, true, true},
                         Case{"edits kept", true, false, false}}) {
        DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
        BackingSession session{defaults, nullptr, nullptr, BackingSession::Role::editorCopy};
        // Starts as true so that a change shows: playing the opened song turns it off, keeping the
        // edits leaves it on.
        session.setShowsCarnet(true);
        if (c.edited)
            session.setTitle("Work in progress");
        AnsweringQuestion question;
        question.answer = c.dropEdits;
        Navigator navigator;
        // A QSignalSpy records only what is emitted after it is built, so both come before the
        // call. New ones in each pass start the counts at zero, though the library is shared.
        QSignalSpy tabs(&navigator, &Navigator::navigateToTab);
        QSignalSpy reveals(&library, &BackingSongLibrary::revealRequested);
        BackingSong song;
        song.id = Uuid::random();
        song.title = "Seed";
        song.chart = std::get<ChordChart>(parseChartText("| C | F | C | G |", {}, Meter::threeFour));
        song.style = "swing";
        // Differs from the 120 expected when the edits are kept, so the tempo tells which song the
        // session holds.
        song.tempo = 140;

        playOpenedSong(session, question, library, navigator, song);

        EXPECT_EQ(question.asked, c.edited ? 1 : 0) << c.name;
        EXPECT_EQ(session.title(), c.plays ? "Seed" : "Work in progress") << c.name;
        EXPECT_EQ(session.tempo(), c.plays ? 140 : 120) << c.name;
        EXPECT_EQ(session.showsCarnet(), !c.plays) << c.name;
        ASSERT_EQ(tabs.size(), 1) << c.name;
        EXPECT_EQ(tabs.front().front().value<AppTab>(), AppTab::backing) << c.name;
        // With the edits kept, the library is asked once to reveal a song instead; the backing tab
        // is opened either way.
        EXPECT_EQ(reveals.size(), c.plays ? 0 : 1) << c.name;
    }
}

} // namespace
} // namespace qv
