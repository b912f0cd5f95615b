#include "ScoreEditor/FretboardAccessible.h"

#include "Accessibility/AccessibleFactory.h"
#include "ScoreEditor/FretboardEntry.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "Shell/Localization/Localizer.h"

#include <QAbstractButton>
#include <QAccessible>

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

int FretboardAccessible::childCount() const
{
    return entry()->rangeButton()->isVisible() ? 1 : 0;
}

QAccessibleInterface* FretboardAccessible::child(int index) const
{
    return index == 0 && childCount() == 1 ? QAccessible::queryAccessibleInterface(entry()->rangeButton())
                                           : nullptr;
}

int FretboardAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return child != nullptr && childCount() == 1 && child->object() == entry()->rangeButton() ? 0 : -1;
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
