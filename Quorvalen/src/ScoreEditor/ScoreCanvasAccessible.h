#pragma once

#include "QuorvalenDesign/AccessibleValueText.h"

namespace qv {

class ScoreEditorCanvas;

// The canvas as one accessible element: named "a11y.score.label", its value the editor's
// spoken note, selection or cursor, increase and decrease stepping from note to note,
// and the editor's named actions. The value is its text too, which is how it reaches a
// screen reader on the desktop's bus. [main thread]
class ScoreCanvasAccessible : public AccessibleValueWidget {
public:
    explicit ScoreCanvasAccessible(ScoreEditorCanvas* canvas);

    // Makes every canvas answer with this element; safe to call repeatedly.
    static void install();

    QString text(QAccessible::Text kind) const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QStringList actionNames() const override;
    void doAction(const QString& name) override;

private:
    ScoreEditorCanvas* canvas() const;
};

} // namespace qv
