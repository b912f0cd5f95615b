#pragma once

#include "BackingEditor/SectionMenus.h"
#include "BackingWidgets/BackingDropdown.h"

#include <QuorvalenBacking/Chart/SectionDrums.h>

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QBoxLayout;
class QLabel;

namespace qv {

class BrandIconButton;
class BrandSegment;
class DefaultsStore;
class SectionInstruments;
class SongEditorController;

// The pane of the selected section: its colour, name and length with the commands that
// duplicate and delete it, its repeat, its energy, how each instrument plays in it, a tile
// that adds a bar (or takes one dropped on it), and the button that opens the chart as text.
// Every change is one guarded chart edit through the controller. [main thread]
class SectionPane : public QWidget {
    Q_OBJECT

public:
    using SongPlaysSource = std::function<SongPlays()>;

    SectionPane(SongEditorController& controller, DefaultsStore& defaults, SongPlaysSource songPlays,
                QWidget* parent = nullptr);
    // Shows the section's bars (the window's grid) under the instruments, above the hint.
    void placeBars(QWidget* bars);

    // The index of the section shown.
    std::int64_t block() const;
    BackingDropdown* nameMenu() const { return name_; }
    QLabel* barCount() const { return barCount_; }
    BrandIconButton* duplicateButton() const { return duplicate_; }
    BrandIconButton* deleteButton() const { return delete_; }
    BrandSegment* repeatControl() const { return repeat_; }
    QLabel* repeatNote() const { return customNote_; }
    QAbstractButton* textButton() const { return text_; }
    BrandSegment* energyControl() const { return energy_; }
    QLabel* energyNote() const { return energyNote_; }
    SectionInstruments* instruments() const { return instruments_; }
    // Whether the header shows its title and actions on one line.
    bool headerIsWide() const;

signals:
    void editText();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* header();
    QWidget* repeatRow();
    QWidget* energyRow();
    QWidget* captionCell(const char* key);
    QWidget* textButtonRow();
    SectionSoundContext soundContext() const;
    // The names the name menu offers; the section's own entry reads its whole label.
    std::vector<BackingDropdown::Option> nameOptions() const;
    void arrangeHeader();
    void refresh();

    SongEditorController& controller_;
    SongPlaysSource songPlays_;
    QWidget* titleGroup_ = nullptr;
    QWidget* actionGroup_ = nullptr;
    QBoxLayout* headerLayout_ = nullptr;
    QWidget* colorBar_ = nullptr;
    BackingDropdown* name_ = nullptr;
    QLabel* barCount_ = nullptr;
    BrandIconButton* duplicate_ = nullptr;
    BrandIconButton* delete_ = nullptr;
    BrandSegment* repeat_ = nullptr;
    QLabel* customNote_ = nullptr;
    BrandSegment* energy_ = nullptr;
    QLabel* energyNote_ = nullptr;
    SectionInstruments* instruments_ = nullptr;
    int barsIndex_ = 0;
    QLabel* hint_ = nullptr;
    QAbstractButton* text_ = nullptr;
};

} // namespace qv
