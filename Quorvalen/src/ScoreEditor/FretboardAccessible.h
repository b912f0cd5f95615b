#pragma once

#include "QuorvalenDesign/AccessibleValueText.h"

#include <QAccessible>

#include <vector>

namespace qv {

class FretboardEntry;

// The entry neck as one accessible button: named by what a tap does, its value the entry
// string, the fret walked to and the note there; increase and decrease walk the frets,
// press taps there, and two named actions change the entry string. The drawing's parts are
// not offered; what its header shows beside its name (the range button, the caption and the
// accessory), each of its own, are its children while they show. [main thread]
class FretboardAccessible : public AccessibleValueWidget {
public:
    using AccessibleValueWidget::text;
    explicit FretboardAccessible(FretboardEntry* entry);
    ~FretboardAccessible() override;
    FretboardAccessible(const FretboardAccessible&) = delete;
    FretboardAccessible& operator=(const FretboardAccessible&) = delete;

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
    // The header's parts in reading order, while they show.
    std::vector<QAccessibleInterface*> headerParts() const;

    // The caption's element, made when first asked and kept while this element lives.
    mutable QAccessible::Id caption_ = 0;
};

} // namespace qv
