#pragma once

#include "BackingEditor/SectionPlays.h"

#include <QuorvalenBacking/Chart/SectionDrums.h>

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace qv {

class BrandSegment;
class SongEditorController;

// The pane of the section that holds the selected bar: its name, its place among the
// sections, its repeat, and how the band plays it (drum feel, energy, crash, and each
// instrument's play, "as the song" by default). Every change is one chart edit through the
// controller. [main thread]
class SectionPane : public QWidget {
    Q_OBJECT

public:
    using SongPlaysSource = std::function<SongPlays()>;

    SectionPane(SongEditorController& controller, SongPlaysSource songPlays, QWidget* parent = nullptr);

    // The index of the section shown.
    std::int64_t block() const;
    QLineEdit* nameField() const { return name_; }
    BrandSegment* repeatControl() const { return repeat_; }
    QComboBox* playMenu(SectionInstrument instrument) const;
    QComboBox* feelMenu() const { return feel_; }
    BrandSegment* partControl(SectionInstrument instrument) const;
    QComboBox* levelMenu(SectionInstrument instrument) const;

signals:
    void editText();

private:
    void refresh();
    void editDrums(const std::function<void(SectionDrums&)>& change);
    QWidget* actionRow();
    QWidget* soundRow();
    QWidget* instrumentsRow();
    QComboBox* makePlayMenu(SectionInstrument instrument);
    void fillPlayMenu(QComboBox* menu, SectionInstrument instrument, const SectionDrums& drums);

    SongEditorController& controller_;
    SongPlaysSource songPlays_;
    QLineEdit* name_ = nullptr;
    BrandSegment* repeat_ = nullptr;
    QLabel* customNote_ = nullptr;
    QComboBox* feel_ = nullptr;
    QComboBox* energy_ = nullptr;
    QComboBox* crash_ = nullptr;
    std::vector<std::pair<SectionInstrument, QComboBox*>> plays_;
    struct InstrumentControls {
        SectionInstrument instrument = SectionInstrument::drums;
        QLabel* name = nullptr;
        BrandSegment* part = nullptr;
        QComboBox* level = nullptr;
    };
    std::vector<InstrumentControls> instruments_;
    bool refreshing_ = false;
};

} // namespace qv
