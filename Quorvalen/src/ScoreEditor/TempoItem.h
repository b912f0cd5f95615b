#pragma once

#include <QWidget>

namespace qv {

class ScoreEditorController;
class TempoField;

// The score's tempo in the header: a metronome and the beats per minute, written through
// the editor as one undoable edit. [main thread]
class TempoItem : public QWidget {
    Q_OBJECT

public:
    explicit TempoItem(ScoreEditorController& editor, QWidget* parent = nullptr);

    TempoField* field() const { return field_; }

private:
    TempoField* field_ = nullptr;
};

} // namespace qv
