#pragma once

#include <QWidget>

class QLabel;

namespace qv {

class BrandIconButton;
class ScoreEditorController;

// What the editor works on, in one caption line: the cursor's place, or the selection in
// the accent colour with a button that clears it. The line keeps one width, that of its
// longest text, whatever it says, so that the controls after it stay where the pointer
// found them; a longer text is cut with an ellipsis. [main thread]
class EditorStatusLine : public QWidget {
    Q_OBJECT

public:
    explicit EditorStatusLine(ScoreEditorController& editor, QWidget* parent = nullptr);

    QLabel* text() const { return text_; }
    BrandIconButton* clearButton() const { return clear_; }
    void refresh();
    // Room before the text, inside the line's steady width.
    void setLeadingPad(int pad);

private:
    void restyle();
    // The width of the longest text the line shows in practice.
    static int widestText();

    ScoreEditorController& editor_;
    QLabel* text_ = nullptr;
    BrandIconButton* clear_ = nullptr;
    bool emphasised_ = false;
    int textRoom_ = 0;
};

} // namespace qv
