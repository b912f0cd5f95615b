#pragma once

#include <QWidget>

class QAbstractButton;
class QMenu;

namespace qv {

class PedalBoardPresets;
class PedalBoardTransfer;
class PresetDialogs;

// The bar above the board in which pedal-board presets are picked, saved, renamed, exported,
// deleted and imported. It shows the current preset and a dot while the board has drifted from
// it; every command goes to the preset store and its file commands. [main thread]
class PedalBoardPresetBar : public QWidget {
    Q_OBJECT

public:
    PedalBoardPresetBar(PedalBoardPresets& presets, PedalBoardTransfer& transfer, PresetDialogs& dialogs,
                        QWidget* parent = nullptr);

    // The menu as it would open now.
    QMenu* buildMenu();
    // Asks for a name and saves: the current preset again when the name is its own (in any
    // letter case), else a new preset that becomes current.
    void save();
    // The face's text and whether it shows the changed dot.
    QString faceText() const;
    bool showsModified() const;
    QAbstractButton* menuButton() const { return face_; }
    // Shows the current preset and whether the board drifted from it again.
    void refresh();

private:
    PedalBoardPresets& presets_;
    PedalBoardTransfer& transfer_;
    PresetDialogs& dialogs_;
    QAbstractButton* face_;
};

} // namespace qv
