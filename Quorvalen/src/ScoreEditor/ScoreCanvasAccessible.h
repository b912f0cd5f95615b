#pragma once

#include "Accessibility/PaintedElement.h"

#include "QuorvalenDesign/AccessibleValueText.h"

namespace qv {

class ScoreEditorCanvas;

// The canvas as assistive technology meets it: one element named "a11y.score.label", its
// value the editor's spoken note, selection or cursor, increase and decrease stepping from
// note to note, and the editor's named actions. Its children are what the canvas paints
// around the notation: each measure cell of a line's strip, a button selected while its
// measure is, that picks its measure; each band of marks, saying its marks' help; each
// band of lyrics and the trailing lyrics, saying their words; and the inline lyric fields.
// They come line by line, top to bottom as the lines stand: the strip, the bands under it,
// the lyric fields, the lyrics; then the lyrics after the last line.
// The value is its text too, which is how it reaches a screen reader on the desktop's bus.
// [main thread]
class ScoreCanvasAccessible : public PaintedContainer, public AccessibleValueText {
public:
    explicit ScoreCanvasAccessible(ScoreEditorCanvas* canvas);

    // Makes every canvas answer with this element; safe to call repeatedly.
    static void install();

    using AccessibleValueText::text;
    QString text(QAccessible::Text kind) const override;
    QString valueText() const override { return text(QAccessible::Value); }
    void* interface_cast(QAccessible::InterfaceType type) override;
    // The painted parts and the canvas's own widgets (the inline lyric fields), line by line.
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& name) override;

private:
    // A child in reading order: a painted part, or the canvas's own widget child of that index.
    struct Entry {
        Key key;
        int widget = -1;
    };

    ScoreEditorCanvas* canvas() const;
    std::vector<Entry> entries() const;
    std::vector<Key> shownKeys() const override;
    PaintedElement* makeElement(Key key) const override;
};

} // namespace qv
