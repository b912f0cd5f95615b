#pragma once

#include <QWidget>

class QComboBox;
class QSpinBox;

namespace qv {

class SongEditorController;

// The song-wide settings of a library song: style (with its templates), keys instrument,
// key as a transposition of the written key, tempo and meter. Each change is one undoable
// edit of the draft. [main thread]
class SongSettingsRow : public QWidget {
    Q_OBJECT

public:
    explicit SongSettingsRow(SongEditorController& controller, QWidget* parent = nullptr);

    QComboBox* keyMenu() const { return key_; }
    QComboBox* meterMenu() const { return meter_; }
    QSpinBox* tempoField() const { return tempo_; }

private:
    void refresh();
    QWidget* captioned(const char* key, QWidget* control);

    SongEditorController& controller_;
    QComboBox* style_ = nullptr;
    QComboBox* keys_ = nullptr;
    QComboBox* key_ = nullptr;
    QSpinBox* tempo_ = nullptr;
    QComboBox* meter_ = nullptr;
};

} // namespace qv
