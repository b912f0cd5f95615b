#pragma once

#include <QWidget>

class QLabel;

namespace qv {

class BrandIconButton;
class ScoreEditorController;

// What the editor works on, in one caption line: the cursor's place, or the selection in
// the accent colour with a button that clears it. [main thread]
class EditorStatusLine : public QWidget {
    Q_OBJECT

public:
    explicit EditorStatusLine(ScoreEditorController& editor, QWidget* parent = nullptr);

    QLabel* text() const { return text_; }
    BrandIconButton* clearButton() const { return clear_; }
    void refresh();

private:
    void restyle();

    ScoreEditorController& editor_;
    QLabel* text_ = nullptr;
    BrandIconButton* clear_ = nullptr;
    bool emphasised_ = false;
};

} // namespace qv
