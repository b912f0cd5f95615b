#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QLabel>

#include <functional>

namespace qv {

class ScoreEditorController;

// The score's title with its byline after it and a pencil, in the header of the editor:
// a click opens the sheet of the title and credits. It follows every rename and credit
// change. To assistive technology it is a button named by the title and byline, whose hint
// says what it opens. [main thread]
class ScoreTitleButton : public QLabel, public AccessibleControl {
    Q_OBJECT

public:
    explicit ScoreTitleButton(ScoreEditorController& editor, QWidget* parent = nullptr);

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { open_(); }

    void refresh();
    // Room after the pencil, before the next control.
    void setTrailingPadding(int padding);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScoreEditorController& editor_;
    std::function<void()> open_;
};

} // namespace qv
