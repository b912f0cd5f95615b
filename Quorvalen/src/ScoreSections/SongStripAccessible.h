#pragma once

#include "Accessibility/PaintedElement.h"

namespace qv {

class SongStrip;

// The song strip as a screen reader walks it: a list named by the strip's caption, as written
// rather than in the capitals of its look, holding one button per passage, in playing order,
// speaking its chip ("VERSE ×2"), the passage under the playhead selected; pressing one
// chooses its span, as a click does. [main thread]
class SongStripAccessible : public PaintedContainer {
public:
    explicit SongStripAccessible(SongStrip* strip);

    // Makes every song strip answer with this element; safe to call repeatedly.
    static void install();

    QString text(QAccessible::Text kind) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    SongStrip* strip() const;
    std::vector<Key> shownKeys() const override;
    PaintedElement* makeElement(Key key) const override;
};

} // namespace qv
