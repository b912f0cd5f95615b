#pragma once

#include "QuorvalenDesign/AccessibleValueText.h"

#include <vector>

class QWidget;

namespace qv {

class FretboardEntry;

// The entry neck as one accessible button: named by what a tap does, its value the entry
// string, the fret walked to and the note there; increase and decrease walk the frets,
// press taps there, and two named actions change the entry string. The drawing's parts are
// not offered; the controls of its header (the range button and the accessory beside it), each
// of its own, are its children while they show. [main thread]
class FretboardAccessible : public AccessibleValueWidget {
public:
    using AccessibleValueWidget::text;
    explicit FretboardAccessible(FretboardEntry* entry);

    // Makes every entry neck answer with this element; safe to call repeatedly.
    static void install();

    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& name) override;

private:
    FretboardEntry* entry() const;
    std::vector<QWidget*> headerControls() const;
};

} // namespace qv
