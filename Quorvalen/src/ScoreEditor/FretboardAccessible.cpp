#include "ScoreEditor/FretboardAccessible.h"

#include "ScoreEditor/FretboardEntry.h"
#include "ScoreEditor/ScoreEditorView.h"
#include "Shell/Localization/Localizer.h"

namespace qv {

namespace {

QAccessibleInterface* fretboardFactory(const QString&, QObject* object)
{
    if (auto* entry = qobject_cast<FretboardEntry*>(object))
        return new FretboardAccessible(entry);
    return nullptr;
}

} // namespace

FretboardAccessible::FretboardAccessible(FretboardEntry* entry) : QAccessibleWidget(entry, QAccessible::Button) {}

void FretboardAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(fretboardFactory);
        return true;
    }();
    (void)installed;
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
        return QAccessibleWidget::text(kind);
    }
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
