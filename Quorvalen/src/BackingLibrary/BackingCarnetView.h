#pragma once

#include "BackingLibrary/BackingFileDialogs.h"
#include "BackingLibrary/CarnetEntries.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <set>
#include <string>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qv {

class BackingFileActions;
class BackingSongLibrary;
class DefaultsStore;

// The song notebook of the Backing tab: the user's songs or the built-in templates,
// searched, sorted and chosen from the keyboard; the opened entry's chart beside the list,
// with saving a template as a song, import and export.
// [main thread]
class BackingCarnetView : public QWidget {
    Q_OBJECT

public:
    BackingCarnetView(BackingSongLibrary& library, DefaultsStore& defaults,
                      std::unique_ptr<BackingFileDialogs> dialogs = nullptr, QWidget* parent = nullptr);
    ~BackingCarnetView() override;

    BackingFileActions& fileActions() const { return *actions_; }

    carnet::Collection collection() const { return collection_; }
    void setCollection(carnet::Collection collection);
    carnet::Sort sort() const { return sort_; }
    void setSort(carnet::Sort sort);
    void setQuery(const QString& query);

    const std::vector<carnet::Entry>& visible() const { return visible_; }
    const std::set<std::string>& selection() const { return selection_; }
    // Moves the selection by a signed number of entries; false when nothing is visible.
    bool moveSelection(int step);
    // Opens the one selected entry; false when not exactly one is selected.
    bool openSelection();
    void open(const carnet::Entry& entry);
    const std::optional<carnet::Entry>& opened() const { return opened_; }
    // Stores the opened entry as a new song of the library and shows it there.
    std::optional<BackingSong> saveOpenedAsSong();
    // Deletes the chosen songs of the library once the user confirms; templates stay.
    void requestDeleteSelection();
    // The library's and the notebook's songs for the chosen entries.
    std::vector<BackingSong> selectedSongs() const;

    // Shows an imported or reopened song: the user's songs, with that song opened.
    void reveal(const BackingSong& song);
    // The play button offers to stop while the backing plays.
    void setPlaying(bool playing);

signals:
    // The play button was pressed with this entry open.
    void playRequested(const carnet::Entry& entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void refresh();
    void showEntries();
    void showOpened();
    void syncListSelection();
    void takeListSelection();

    BackingSongLibrary& library_;
    DefaultsStore& defaults_;
    std::unique_ptr<BackingFileDialogs> dialogs_;
    std::unique_ptr<BackingFileActions> actions_;
    carnet::Collection collection_ = carnet::Collection::mine;
    carnet::Sort sort_ = carnet::Sort::modified;
    carnet::StyleMenuOrder styles_;
    QString query_;
    std::vector<carnet::Entry> all_;
    std::vector<carnet::Entry> visible_;
    std::set<std::string> selection_;
    std::optional<std::string> anchor_;
    std::optional<carnet::Entry> opened_;
    bool syncing_ = false;

    QButtonGroup* collections_ = nullptr;
    QLineEdit* search_ = nullptr;
    QComboBox* sortChooser_ = nullptr;
    QLabel* count_ = nullptr;
    QListWidget* list_ = nullptr;
    QLabel* failures_ = nullptr;
    QLabel* error_ = nullptr;
    QLabel* openedTitle_ = nullptr;
    QLabel* openedFacts_ = nullptr;
    QPlainTextEdit* openedChart_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* saveAsSong_ = nullptr;
    QPushButton* exportDocument_ = nullptr;
    QPushButton* exportText_ = nullptr;
};

} // namespace qv
