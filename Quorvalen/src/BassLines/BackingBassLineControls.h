#pragma once

#include "QuorvalenModels/Storage/Uuid.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLabel;

namespace qv {

class BackingActionButton;
class BackingBassLineStore;
class BackingSession;

// The song's own bass line: a button that writes the line the first time and edits it
// afterwards, and a warning line while the line cannot be played (none written yet, a metre
// or tempo that does not fit the song, no note) or while saved lines could not be read. It
// reads the session's song and follows the line library, so a saved line shows at once.
// [main thread]
class BackingBassLineControls : public QWidget {
    Q_OBJECT

public:
    // Opens the bass-line editor window on a line id.
    using OpenEditor = std::function<void(const Uuid& lineID)>;

    BackingBassLineControls(BackingSession& session, std::string tuningID, BackingBassLineStore& store,
                            OpenEditor openEditor, QWidget* parent = nullptr);

    BackingActionButton* button() const { return button_; }
    QLabel* status() const { return status_; }

    // The button's action: gives the song a line id when it has none, prepares a new line
    // score from the song unless a saved one exists, and opens the editor on it.
    void createLine();
    void refresh();

private:
    BackingSession& session_;
    std::string tuningID_;
    BackingBassLineStore& store_;
    OpenEditor openEditor_;
    BackingActionButton* button_ = nullptr;
    QLabel* status_ = nullptr;
};

} // namespace qv
