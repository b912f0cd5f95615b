#include "ScoreEditor/FretboardAccessible.h"

#include "Accessibility/AccessibleFactory.h"
#include "ScoreEditor/FretboardEntry.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandChoice.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QWidget>

#include <algorithm>
#include <cstddef>

namespace qv {

FretboardAccessible::FretboardAccessible(FretboardEntry* entry)
    : AccessibleValueWidget(entry, QAccessible::Button)
{
}

void FretboardAccessible::install()
{
    installAccessibleFactory<FretboardEntry, FretboardAccessible>();
}

FretboardEntry* FretboardAccessible::entry() const
{
    return static_cast<FretboardEntry*>(widget());
}

QString FretboardAccessible::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name:
        return localized(entry()->editor().fretboardLabelKey());
    case QAccessible::Value:
        return entry()->spokenValue();
    case QAccessible::Help:
    case QAccessible::Description:
        return localized("a11y.keyboard.hint");
    default:
        return AccessibleValueWidget::text(kind);
    }
}

std::vector<QWidget*> FretboardAccessible::headerControls() const
{
    std::vector<QWidget*> shown;
    for (QWidget* control : {static_cast<QWidget*>(entry()->rangeButton()), entry()->accessory()})
        if (control != nullptr && control->isVisible())
            shown.push_back(control);
    return shown;
}

int FretboardAccessible::childCount() const
{
    return static_cast<int>(headerControls().size());
}

QAccessibleInterface* FretboardAccessible::child(int index) const
{
    const std::vector<QWidget*> controls = headerControls();
    return index >= 0 && index < static_cast<int>(controls.size())
               ? QAccessible::queryAccessibleInterface(controls[static_cast<std::size_t>(index)])
               : nullptr;
}

int FretboardAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (child == nullptr)
        return -1;
    const std::vector<QWidget*> controls = headerControls();
    const auto found = std::find(controls.begin(), controls.end(), child->object());
    return found == controls.end() ? -1 : static_cast<int>(found - controls.begin());
}

QStringList FretboardAccessible::actionNames() const
{
    return {pressAction(), increaseAction(), decreaseAction(), localized("a11y.fretboard.string.higher"),
            localized("a11y.fretboard.string.lower")};
}

void FretboardAccessible::doAction(const QString& name)
{
    FretboardEntry& neck = *entry();
    if (name == pressAction())
        neck.tapSpoken();
    else if (name == increaseAction())
        neck.stepSpokenFret(+1);
    else if (name == decreaseAction())
        neck.stepSpokenFret(-1);
    else if (name == localized("a11y.fretboard.string.higher"))
        neck.moveEntryString(-1);
    else if (name == localized("a11y.fretboard.string.lower"))
        neck.moveEntryString(+1);
}

} // namespace qv
