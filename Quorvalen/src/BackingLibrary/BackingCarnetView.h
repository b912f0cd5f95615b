#pragma once

#include "Backing/CarnetEntries.h"
#include "BackingLibrary/BackingFileActions.h"
#include "BackingLibrary/BackingFileDialogs.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <set>
#include <string>

class QGridLayout;
class QLabel;
class QMenu;
class QPropertyAnimation;
class QScrollArea;

namespace qv {

class BackingFileActions;
class BackingSession;
class BackingSongLibrary;
class BrandSearchField;
class BrandSegment;
class CarnetItem;
class DefaultsStore;
class ScoreLibrary;

// The song notebook of the Backing tab: the user's songs, the built-in templates or the
// scores with chords, searched, sorted, shown as tiles or rows and chosen with the mouse or
// the keyboard; each entry's menu opens, renames, duplicates, copies, exports or deletes it.
// Opening an entry is announced by `entryOpened` for the session to load; the player
// shows it once it is loaded.
// [main thread]
class BackingCarnetView : public QWidget {
    Q_OBJECT

public:
    BackingCarnetView(BackingSongLibrary& library, DefaultsStore& defaults,
                      std::unique_ptr<BackingFileDialogs> dialogs = nullptr, QWidget* parent = nullptr);
    ~BackingCarnetView() override;

    BackingFileActions& fileActions() const { return *actions_; }
    // The scores listed in the scores collection; without one that collection is empty.
    void setScoreLibrary(ScoreLibrary* scores);
    // The session whose style score entries take, whose keys instrument songs made from
    // templates take, and which Space starts and stops.
    void setSession(BackingSession* session);

    carnet::Collection collection() const { return collection_; }
    void setCollection(carnet::Collection collection);
    carnet::Sort sort() const { return sort_; }
    void setSort(carnet::Sort sort);
    carnet::Layout layout() const { return layout_; }
    void setLayout(carnet::Layout layout);
    void setQuery(const QString& query);
    QString countText() const;

    const std::vector<carnet::Entry>& visible() const { return visible_; }
    const std::set<std::string>& selection() const { return selection_.ids; }
    const std::optional<std::string>& anchor() const { return selection_.anchor; }
    const std::vector<CarnetItem*>& items() const { return items_; }
    // A click on an entry with the modifiers held.
    void handleClick(const std::string& id, Qt::KeyboardModifiers modifiers);
    void clearSelection();
    // Moves the selection by a signed number of entries; false when nothing is visible.
    bool moveSelection(int step);
    // Entries per row for the up and down arrows.
    int columns() const;
    // Places the grid's tiles as a full row is placed, in the middle of the page.
    void centreGrid();
    // Opens the one selected entry; false when not exactly one is selected.
    bool openSelection();
    void open(const carnet::Entry& entry);
    // Space: the session's play-or-stop press.
    void togglePlayback();
    // Deletes the chosen songs of the library once the user confirms; templates stay.
    void requestDeleteSelection();
    // Some chosen entry is a stored song, which the delete command removes.
    bool hasSongsChosen() const;
    // The chosen entries as songs: stored songs, and new songs for templates.
    std::vector<BackingSong> selectedSongs() const;

    // The entry's menu: open, then by source edit, rename, duplicate, export, delete, or
    // copy to my songs.
    QMenu* contextMenu(const carnet::Entry& entry, QWidget* parent);
    // Asks for a new title; a title of blanks keeps the old one.
    void beginRename(const BackingSong& song);
    void commitRename(const BackingSong& song, const QString& draft);
    std::optional<BackingSong> duplicate(const BackingSong& song);
    // Stores the template as one of my songs and shows it chosen there.
    std::optional<BackingSong> copyToMine(const carnet::Entry& entry);
    void requestDelete(const carnet::Entry& entry);
    // Files or the pasted link, as the user chooses, read in the background; what came in
    // is shown chosen among the user's songs, then handed to `finished`.
    void presentImportChoice(BackingFileActions::Finished finished = {});

    // Shows an imported or reopened song: the user's songs, with that song chosen.
    void reveal(const BackingSong& song);

signals:
    // The user opened an entry (Return, double click, menu): the session loads the stored
    // song, the template, or the score's chart, and the player shows.
    void entryOpened(const carnet::Entry& entry);
    // The chosen entries as songs, after every change of the selection.
    void selectedSongsChanged(const std::vector<BackingSong>& songs);
    // "Edit" of a song: the grid editor opens on it.
    void editRequested(const BackingSong& song);
    // A song got a new title in the library: the session takes it when it plays that song.
    void songRenamed(const BackingSong& stored);
    // The import button brought scores in: they open in readers.
    void scoresImported(const std::vector<Score>& scores);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The track screen hears the chosen songs while the notebook shows, and none once it goes.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void refresh();
    void showEntries();
    void showSelection();
    void attachLasso(QWidget* content);
    void setSelection(carnet::Selection selection);
    // Brings the anchor's entry into view, easing there; only a new anchor scrolls the page.
    void scrollToAnchor();
    void takeKeyboardFocus();
    // Asks before removing the songs from the library; their ids then leave the selection.
    void deleteSongs(const std::vector<BackingSong>& doomed);
    std::vector<BackingSong> chosenStoredSongs() const;
    std::string sessionKeys() const;
    const carnet::Entry* visibleEntry(const std::string& id) const;

    BackingSongLibrary& library_;
    DefaultsStore& defaults_;
    std::unique_ptr<BackingFileDialogs> dialogs_;
    std::unique_ptr<BackingFileActions> actions_;
    QPointer<ScoreLibrary> scores_;
    QPointer<BackingSession> session_;
    carnet::Collection collection_ = carnet::Collection::mine;
    carnet::Sort sort_ = carnet::Sort::modified;
    carnet::Layout layout_ = carnet::Layout::grid;
    carnet::StyleMenuOrder styles_;
    QString query_;
    std::vector<carnet::Entry> all_;
    std::vector<carnet::Entry> visible_;
    carnet::Selection selection_;
    int shownColumns_ = 0;
    QPointer<QGridLayout> grid_;
    QPointer<QPropertyAnimation> scrolling_;

    BrandSegment* collections_ = nullptr;
    BrandSearchField* search_ = nullptr;
    BrandSegment* sortChooser_ = nullptr;
    BrandSegment* layoutChooser_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* empty_ = nullptr;
    QWidget* adjusted_ = nullptr;
    QLabel* adjustedText_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    std::vector<CarnetItem*> items_;
};

} // namespace qv
