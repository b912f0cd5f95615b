#include "BackingLibrary/BackingCarnetView.h"
#include "BackingLibrary/BackingFileActions.h"
#include "BackingLibrary/BackingSongLibrary.h"

#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Library/BackingTrackDocument.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <TestSupport/TemporaryFolder.h>

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QTest>

#include <chrono>

namespace qv {
namespace {

using Strings = std::vector<std::string>;

// Answers every question as told and records what the user was shown.
class ScriptedDialogs : public BackingFileDialogs {
public:
    void alert(const QString& message) override { alerts.push_back(message.toStdString()); }
    Conflict askConflict(const QString& storedTitle) override
    {
        conflictsAsked.push_back(storedTitle.toStdString());
        return conflictAnswer;
    }
    QStringList chooseImportFiles() override { return importPaths; }
    std::optional<QString> chooseExportFile(const QString& name, const QString& extension) override
    {
        suggested = name + QLatin1Char('.') + extension;
        return exportPath;
    }
    std::optional<QString> chooseExportFolder(int) override { return exportFolder; }
    QString clipboardText() override { return clipboard; }
    bool confirmDelete(const QStringList& titles) override
    {
        deletionsAsked.push_back(titles.join(QLatin1Char(',')).toStdString());
        return deleteAnswer;
    }

    Strings alerts;
    Strings conflictsAsked;
    Conflict conflictAnswer = Conflict::cancel;
    QStringList importPaths;
    QString suggested;
    std::optional<QString> exportPath;
    std::optional<QString> exportFolder;
    QString clipboard;
    Strings deletionsAsked;
    bool deleteAnswer = false;
};

BackingSong song(const std::string& title, double tempo, std::int64_t secondsAgo, const std::string& style = "blues")
{
    BackingSong made;
    made.id = Uuid::random();
    made.title = title;
    made.chart = std::get<ChordChart>(parseChartText("| C7 | F7 | C7 | G7 |", {}, Meter::fourFour));
    made.style = style;
    made.tempo = tempo;
    made.created = std::chrono::system_clock::now() - std::chrono::seconds(secondsAgo);
    made.modified = made.created;
    return made;
}

std::string linkSong(const std::string& title, const std::string& meter)
{
    return title + "=Composer==Medium%20Swing=C==1r34LbKcu7[T" + meter + "C%20%20%20|G%20%20%20Z=Jazz-Medium%20Swing=120=1";
}

class BackingCarnetTest : public test::TemporaryFolderTest {
protected:
    Strings titles(const std::vector<carnet::Entry>& entries) const
    {
        Strings result;
        for (const auto& entry : entries)
            result.push_back(entry.title.toStdString());
        return result;
    }
    Strings shown() const { return titles(view.visible()); }
    Strings songTitles() const
    {
        Strings result;
        for (const auto& stored : library.songs())
            result.push_back(stored.title);
        return result;
    }
    void pressInList(int key)
    {
        auto* list = view.findChild<QListWidget*>(QStringLiteral("BackingCarnetList"));
        QTest::keyClick(list, static_cast<Qt::Key>(key));
    }
    // Song files as another run of the program left them, each with its own date.
    void addSongs(std::initializer_list<BackingSong> songs)
    {
        for (const auto& added : songs)
            folder.write("Grilles/" + added.id.toString() + ".json", songFileText(added));
        library.reload();
    }
    std::string write(const std::string& name, const std::string& bytes) const { return folder.write(name, bytes).string(); }

    BackingSongLibrary library{folder / "Grilles"};
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    ScriptedDialogs* dialogs = new ScriptedDialogs;
    BackingCarnetView view{library, defaults, std::unique_ptr<BackingFileDialogs>(dialogs)};
};

TEST_F(BackingCarnetTest, SearchIgnoresAccentsAndSortsFollowTheStoredSetting)
{
    addSongs({song("Song 10", 120, 30), song("Éclair", 96.5, 20, "jazz"), song("Song 9", 120, 10)});
    EXPECT_EQ(shown(), (Strings{"Song 9", "Éclair", "Song 10"}));

    const std::pair<const char*, Strings> searches[] = {
        {"eclair", {"Éclair"}}, {"SONG", {"Song 9", "Song 10"}}, {"  ", {}}, {"", {"Song 9", "Éclair", "Song 10"}}};
    for (const auto& [query, expected] : searches) {
        view.setQuery(QString::fromUtf8(query));
        EXPECT_EQ(shown(), expected) << query;
    }
    view.setSort(carnet::Sort::title);
    EXPECT_EQ(shown(), (Strings{"Éclair", "Song 9", "Song 10"}));
    view.setSort(carnet::Sort::tempo);
    EXPECT_EQ(shown(), (Strings{"Éclair", "Song 9", "Song 10"}));
    view.setSort(carnet::Sort::style);
    EXPECT_EQ(shown(), (Strings{"Song 9", "Song 10", "Éclair"}));
    EXPECT_EQ(defaults.text("Quorvalen.backing.carnet.sort"), "style");
}

TEST_F(BackingCarnetTest, StoredSettingsReadOnlyExactValues)
{
    const std::pair<const char*, carnet::Sort> sorts[] = {
        {"title", carnet::Sort::title}, {"Title", carnet::Sort::modified}, {"", carnet::Sort::modified}};
    for (const auto& [raw, sort] : sorts)
        EXPECT_EQ(carnet::sortFromRaw(raw).value_or(carnet::Sort::modified), sort) << raw;
    EXPECT_FALSE(carnet::collectionFromRaw("Mine"));
    EXPECT_EQ(carnet::collectionFromRaw("templates"), carnet::Collection::templates);
}

TEST_F(BackingCarnetTest, TemplatesByDefaultComeInStyleOrder)
{
    view.setCollection(carnet::Collection::templates);
    ASSERT_EQ(view.visible().size(), BackingTemplate::all().size());
    const auto styles = carnet::styleMenuOrder();
    for (std::size_t i = 1; i < view.visible().size(); ++i)
        EXPECT_LE(styles.at(view.visible()[i - 1].style), styles.at(view.visible()[i].style));
}

TEST_F(BackingCarnetTest, KeyboardStepsStayInsideTheListAndReturnOpensOne)
{
    addSongs({song("C", 100, 30), song("B", 100, 20), song("A", 100, 10)});
    pressInList(Qt::Key_Right);
    EXPECT_EQ(view.selection(), std::set<std::string>{view.visible()[0].id});
    pressInList(Qt::Key_Left);
    EXPECT_EQ(view.selection(), std::set<std::string>{view.visible()[0].id});
    for (int i = 0; i < 5; ++i)
        pressInList(Qt::Key_Down);
    EXPECT_EQ(view.selection(), std::set<std::string>{view.visible()[2].id});
    pressInList(Qt::Key_Return);
    ASSERT_TRUE(view.opened());
    EXPECT_EQ(view.opened()->title, QStringLiteral("C"));

    // A search that hides the anchor starts the next step from the first visible entry.
    view.setQuery(QStringLiteral("B"));
    EXPECT_TRUE(view.moveSelection(1));
    EXPECT_EQ(view.selection(), std::set<std::string>{view.visible()[0].id});
    view.setQuery(QStringLiteral("nothing"));
    EXPECT_FALSE(view.moveSelection(1));
}

TEST_F(BackingCarnetTest, DeleteAsksAndRemovesOnlyTheChosenSongs)
{
    addSongs({song("Keep", 100, 30), song("Drop", 100, 10)});
    pressInList(Qt::Key_Right);
    pressInList(Qt::Key_Delete);
    EXPECT_EQ(dialogs->deletionsAsked, Strings{"Drop"});
    EXPECT_EQ(songTitles(), (Strings{"Drop", "Keep"}));
    dialogs->deleteAnswer = true;
    pressInList(Qt::Key_Delete);
    EXPECT_EQ(songTitles(), Strings{"Keep"});
    EXPECT_TRUE(view.selection().empty());

    view.setCollection(carnet::Collection::templates);
    pressInList(Qt::Key_Right);
    pressInList(Qt::Key_Delete);
    EXPECT_EQ(dialogs->deletionsAsked.size(), 2u);
}

TEST_F(BackingCarnetTest, ColumnsFollowTheGridWidth)
{
    const std::tuple<carnet::Layout, double, int> cases[] = {{carnet::Layout::list, 900, 1},
                                                             {carnet::Layout::grid, 600, 2},
                                                             {carnet::Layout::grid, 395, 1},
                                                             {carnet::Layout::grid, 0, 1},
                                                             {carnet::Layout::grid, 1000, 4}};
    for (const auto& [layout, width, expected] : cases)
        EXPECT_EQ(carnet::columns(layout, width), expected) << width;
}

TEST_F(BackingCarnetTest, AnOpenedTemplateIsSavedAsASong)
{
    view.setCollection(carnet::Collection::templates);
    view.setQuery(QStringLiteral("Rock key change"));
    ASSERT_EQ(view.visible().size(), 1u);
    view.open(view.visible().front());
    const auto saved = view.saveOpenedAsSong();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->title, "Rock key change");
    EXPECT_EQ(saved->style, "rock");
    EXPECT_EQ(saved->chart.form, (std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus", "Final"}));
    EXPECT_EQ(view.collection(), carnet::Collection::mine);
    EXPECT_EQ(songTitles(), Strings{"Rock key change"});
    EXPECT_EQ(view.selection(), std::set<std::string>{saved->id.toString()});
}

TEST_F(BackingCarnetTest, ImportTellsEveryFailureAndKeepsTheGoodFiles)
{
    BackingSong future = song("Future", 120, 0);
    future.formatVersion = 2;
    const auto futureBytes = BackingTrackDocument::encode(future, std::nullopt);
    const auto good = BackingTrackDocument::encode(song("From a friend", 100, 0), std::nullopt);
    const QStringList paths{
        QString::fromStdString(write("future.quorvalen", std::string(futureBytes.begin(), futureBytes.end()))),
        QString::fromStdString((folder / "missing.txt").string()),
        QString::fromStdString(write("notes.txt", "no chart here")),
        QString::fromStdString(write("Walk.txt", "Key: Bb\n| Bb | Eb | F7 | Bb |\n")),
        QString::fromStdString(write("friend.quorvalen", std::string(good.begin(), good.end()))),
        QString::fromStdString(write("links.html", "<a href=\"irealb://" + linkSong("Odd", "58") + "===" +
                                                       linkSong("Even", "44") + "===Set\">x</a>")),
    };
    const auto imported = view.fileActions().importFiles(paths);
    EXPECT_EQ(dialogs->alerts, (Strings{"This backing track was made by a newer version of Quorvalen. Update "
                                        "Quorvalen to open it.",
                                        "This file cannot be read as a backing song.",
                                        "No chord chart was found in this text.",
                                        "1 songs use a meter the band cannot play yet:\nOdd (5/8)"}));
    Strings importedTitles;
    for (const auto& arrived : imported)
        importedTitles.push_back(arrived.title);
    EXPECT_EQ(importedTitles, (Strings{"From a friend", "Even", "Walk"}));
    EXPECT_EQ(library.songs().size(), 3u);
}

TEST_F(BackingCarnetTest, DocumentsMeetingAStoredSongAskOnlyWhenTheyDiffer)
{
    const BackingSong stored = *library.save(song("Mine", 100, 0));
    EXPECT_EQ(view.fileActions().addImportedSong(stored)->id, stored.id);
    EXPECT_TRUE(dialogs->conflictsAsked.empty());

    BackingSong changed = stored;
    changed.title = "Theirs";
    EXPECT_FALSE(view.fileActions().addImportedSong(changed));
    dialogs->conflictAnswer = BackingFileDialogs::Conflict::keepBoth;
    const auto kept = view.fileActions().addImportedSong(changed);
    ASSERT_TRUE(kept);
    EXPECT_NE(kept->id, stored.id);
    EXPECT_EQ(kept->title, "Theirs copy");
    dialogs->conflictAnswer = BackingFileDialogs::Conflict::replace;
    EXPECT_EQ(view.fileActions().addImportedSong(changed)->id, stored.id);
    EXPECT_EQ(dialogs->conflictsAsked, (Strings{"Mine", "Mine", "Mine"}));
    std::set<std::string> titles;
    for (const auto& each : library.songs())
        titles.insert(each.title);
    EXPECT_EQ(titles, (std::set<std::string>{"Theirs", "Theirs copy"}));
}

TEST_F(BackingCarnetTest, PastedLinksAndEmptyClipboards)
{
    dialogs->clipboard = QStringLiteral("nothing to see");
    EXPECT_TRUE(view.fileActions().importPastedLink().empty());
    EXPECT_EQ(dialogs->alerts, Strings{"The clipboard holds no iReal Pro link."});
    dialogs->clipboard = QString::fromStdString("irealb://" + linkSong("Pasted", "44"));
    EXPECT_EQ(view.fileActions().importPastedLink().size(), 1u);
    EXPECT_EQ(songTitles(), Strings{"Pasted"});
}

TEST_F(BackingCarnetTest, ExportedDocumentsOpenAgainAndFailedWritesAreTold)
{
    const BackingSong stored = *library.save(song("  Road Song ", 100, 0));
    dialogs->exportPath = QString::fromStdString((folder / "road.quorvalen").string());
    view.fileActions().exportSongs({stored}, songexport::Format::document);
    EXPECT_EQ(dialogs->suggested, QStringLiteral("Road Song.quorvalen"));
    const std::string bytes = folder.read("road.quorvalen");
    EXPECT_TRUE(BackingTrackDocument::read(Bytes(bytes.begin(), bytes.end())).song.sameContent(stored));

    dialogs->exportPath = QString::fromStdString((folder / "no-folder" / "road.txt").string());
    view.fileActions().exportSongs({stored}, songexport::Format::text);
    EXPECT_EQ(dialogs->alerts.size(), 1u);

    dialogs->exportFolder = QString::fromStdString(folder.path().string());
    view.fileActions().exportSongs({stored, stored}, songexport::Format::text);
    EXPECT_EQ(folder.read("Road Song.txt").rfind("Title: Road Song\n", 0), 0u) << "titles are stored trimmed";
    EXPECT_FALSE(folder.read("Road Song 2.txt").empty());
}

} // namespace
} // namespace qv
