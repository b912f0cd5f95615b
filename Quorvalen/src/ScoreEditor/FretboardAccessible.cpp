/*
 * Gives screen readers the neck as one element whose texts, children and actions are read from the
 * entry at each question; the caption's id is all it keeps in between. Children come from
 * headerParts, which childCount, child and indexOfChild share so that their numbering agrees. The
 * caption has no widget behind it, so it gets an interface written by hand, registered once and
 * deleted with the neck's element. Actions end in the entry's own spoken methods.
 */
#include "ScoreEditor/FretboardAccessible.h"

#include "Accessibility/AccessibleFactory.h"
#include "ScoreEditor/FretboardEntry.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandChoice.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstddef>

namespace qv {

namespace {

// The header's caption, which the entry paints: read as text where it stands.
class FretboardCaptionAccessible : public QAccessibleInterface {
public:
    explicit FretboardCaptionAccessible(FretboardEntry* entry) : entry_(entry) {}

    bool isValid() const override { return entry_ && !entry_->headerCaption().isEmpty(); }
    // The caption is painted and has no object of its own, so Qt can neither find nor delete this
    // interface through one.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return entry_ ? entry_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return entry_ ? QAccessible::queryAccessibleInterface(entry_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name && entry_ ? entry_->headerCaption() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!entry_)
            return {};
        // captionRect is in the widget's zoomed coordinates; it is rounded outwards to whole
        // pixels and moved to the screen, where assistive tools expect it.
        const QRect local = entry_->captionRect().toAlignedRect();
        return {entry_->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !entry_ || !entry_->isVisible();
        return state;
    }

private:
    // Turns null when the neck is deleted; the interface can still be asked after that, so each
    // use checks it first.
    QPointer<FretboardEntry> entry_;
};

} // namespace

FretboardAccessible::FretboardAccessible(FretboardEntry* entry)
    : AccessibleValueWidget(entry, QAccessible::Button)
{
}

FretboardAccessible::~FretboardAccessible()
{
    // 0 means the caption was never asked for. Otherwise the registered interface has no object
    // whose end would remove it, so it is deleted here.
    if (caption_ != 0)
        QAccessible::deleteAccessibleInterface(caption_);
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

// A part that is hidden drops out and the rest move up: without the range button the caption is
// child 0 and the accessory child 1.
std::vector<QAccessibleInterface*> FretboardAccessible::headerParts() const
{
    std::vector<QAccessibleInterface*> shown;
    const auto addControl = [&shown](QWidget* control) {
        if (control != nullptr && control->isVisible())
            shown.push_back(QAccessible::queryAccessibleInterface(control));
    };
    addControl(entry()->rangeButton());
    if (!entry()->headerCaption().isEmpty()) {
        // Registering once keeps the same pointer at each call, which the comparison in
        // indexOfChild needs.
        if (caption_ == 0)
            caption_ = QAccessible::registerAccessibleInterface(new FretboardCaptionAccessible(entry()));
        shown.push_back(QAccessible::accessibleInterface(caption_));
    }
    addControl(entry()->accessory());
    return shown;
}

int FretboardAccessible::childCount() const
{
    return static_cast<int>(headerParts().size());
}

// An index past the shown parts gives null, as can happen when a part was hidden after the count
// was asked.
QAccessibleInterface* FretboardAccessible::child(int index) const
{
    const std::vector<QAccessibleInterface*> parts = headerParts();
    return index >= 0 && index < static_cast<int>(parts.size()) ? parts[static_cast<std::size_t>(index)]
                                                                : nullptr;
}

int FretboardAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (child == nullptr)
        return -1;
    const std::vector<QAccessibleInterface*> parts = headerParts();
    const auto found = std::find(parts.begin(), parts.end(), child);
    return found == parts.end() ? -1 : static_cast<int>(found - parts.begin());
}

QStringList FretboardAccessible::actionNames() const
{
    return {pressAction(), increaseAction(), decreaseAction(), localized("a11y.fretboard.string.higher"),
            localized("a11y.fretboard.string.lower")};
}

// Names are compared as translated texts, so they must come from the same keys as in actionNames.
// A higher string is a smaller row, since row 0 is drawn at the top; an unknown name does nothing.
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
