#pragma once

#include "BackingWidgets/AccentDot.h"

#include <QWidget>

#include <functional>

class QLineEdit;

namespace qv {

class PillIconButton;
class TrackScreenController;

// The song at the end of the transport: a mark while it has unsaved changes, its title,
// save, and revert with its confirmation. [main thread]
class TrackSongRow : public QWidget {
    Q_OBJECT

public:
    explicit TrackSongRow(TrackScreenController& controller, QWidget* parent = nullptr);

    QLineEdit* titleField() const { return title_; }
    PillIconButton* saveButton() const { return save_; }
    bool showsModified() const { return modified_; }
    // The mark of unsaved changes.
    QWidget* modifiedMark() const { return mark_; }

signals:
    // Return or Escape in the title field: the page takes the keyboard back.
    void editingDone();

private:
    void refresh();

    TrackScreenController& controller_;
    AccentDot* mark_ = nullptr;
    QLineEdit* title_;
    PillIconButton* save_;
    PillIconButton* revert_;
    bool modified_ = false;
    std::function<bool()> confirmRevert_;
};

} // namespace qv
