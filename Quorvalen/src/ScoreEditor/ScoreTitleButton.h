#pragma once

#include <QLabel>

namespace qv {

class ScoreEditorController;

// The score's title with its byline after it and a pencil, in the header of the editor:
// a click opens the sheet of the title and credits. It follows every rename and credit
// change. [main thread]
class ScoreTitleButton : public QLabel {
    Q_OBJECT

public:
    explicit ScoreTitleButton(ScoreEditorController& editor, QWidget* parent = nullptr);

    void refresh();
    // Room after the pencil, before the next control.
    void setTrailingPadding(int padding);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScoreEditorController& editor_;
};

} // namespace qv
