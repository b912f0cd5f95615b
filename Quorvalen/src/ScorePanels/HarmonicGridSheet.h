#pragma once

#include "ScorePanels/GridSheetText.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace qv {

class RootChip;
class SheetChip;

// The chord grid as text, with a chord bar that appends chords and bar lines, a count
// line, a warning for symbols the chord parser does not read and a preview of the
// measures. Save hands the grid back (unchanged while the text is untouched); Cancel
// hands nothing back. Neither closes the sheet: the caller does. [main thread]
class HarmonicGridSheet : public QDialog {
    Q_OBJECT

public:
    HarmonicGridSheet(GridSheetText state, std::function<void(const HarmonicGrid&)> commit,
                      std::function<void()> cancel, QWidget* parent = nullptr);

    const GridSheetText& state() const { return state_; }
    QPlainTextEdit* editor() const { return editor_; }
    QLabel* countLine() const { return count_; }
    QLabel* warning() const { return warning_; }
    QWidget* preview() const { return preview_; }
    const std::vector<SheetChip*>& diatonicChips() const { return diatonicChips_; }
    const std::vector<SheetChip*>& chordChips() const { return chordChips_; }
    const std::vector<RootChip*>& rootChips() const { return rootChips_; }
    SheetChip* barLineChip() const { return barLine_; }
    QPushButton* allToggle() const { return allToggle_; }
    void save();
    void cancel();
    // Appends through the sheet's state and shows the new text.
    void insert(const std::string& symbol);
    void toggleAll();
    void setRoot(int pitchClass);

private:
    void textEdited();
    // The panel shown or hidden, and the toggle's chevron up while it is open, down while closed.
    void showPanelState();
    void refreshDerived();
    void rebuildChordChips();
    QWidget* buildChordBar();

    GridSheetText state_;
    std::function<void(const HarmonicGrid&)> commit_;
    std::function<void()> cancel_;
    QPlainTextEdit* editor_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* warning_ = nullptr;
    QWidget* preview_ = nullptr;
    SheetChip* barLine_ = nullptr;
    QWidget* allPanel_ = nullptr;
    QLayout* chordRow_ = nullptr;
    QPushButton* allToggle_ = nullptr;
    std::vector<SheetChip*> diatonicChips_;
    std::vector<SheetChip*> chordChips_;
    std::vector<RootChip*> rootChips_;
};

} // namespace qv
