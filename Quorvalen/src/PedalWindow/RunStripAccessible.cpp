/*
 * Presents the strip to assistive technology as a list with one element per stage. An element
 * holds only a key hashed from the stage's identifier and looks its item up again on every call,
 * so it survives new layouts and reorders. Once its stage is gone it answers with empty values.
 * Presses and moves go through the same run methods as the keyboard.
 */
#include "PedalWindow/RunStripAccessible.h"

#include "Accessibility/AccessibleFactory.h"
#include "PedalWindow/PedalWindowController.h"
#include "PedalWindow/RunStrip.h"
#include "PedalWindow/SignalRun.h"
#include "Shell/Localization/Localizer.h"

#include <functional>

namespace qv {

namespace {

using Key = PaintedElement::Key;

// Every answer starts with item(), and the pointer it gives is used only within that call, because
// the next layout replaces the items.
class RunStageAccessible final : public PaintedElement {
public:
    using PaintedElement::text;
    RunStageAccessible(RunStrip* strip, Key key) : PaintedElement(strip, key) {}

    QAccessible::Role role() const override
    {
        const RunItem* item = this->item();
        // An element whose stage is gone reports the button role, since only a found amplifier or
        // cabinet is static text.
        return item && item->kind == RunItem::Kind::stage ? QAccessible::StaticText : QAccessible::Button;
    }

    QRect rect() const override
    {
        const RunItem* item = this->item();
        // Uses the drawn frame, so the reported place follows a slide.
        return item ? onScreen(strip()->shownFrame(*item)) : QRect();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const RunItem* item = this->item();
        if (!item)
            return state;
        state.invisible = !strip()->isVisible();
        state.focusable = true;
        // Comparing pointers works because both come from the run's current item list.
        state.focused = strip()->hasFocus() && strip()->keyedStage() == item;
        if (item->kind == RunItem::Kind::pedal) {
            state.selectable = true;
            state.selected = controller().selection() == QString::fromStdString(item->id);
        }
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        const RunItem* item = this->item();
        if (!item)
            return {};
        const QString hint =
            item->kind == RunItem::Kind::stage ? QString() : localized("a11y.pedalwindow.chain.drag");
        switch (kind) {
        case QAccessible::Name:
            return name(*item);
        case QAccessible::Value:
            return value(*item);
        case QAccessible::Help:
        case QAccessible::Description:
            return hint;
        default:
            return {};
        }
    }

    // Offers a move only if the run can work out an order for it, so the first and last places
    // need no special case here.
    QStringList actionNames() const override
    {
        const RunItem* item = this->item();
        if (!item || item->kind == RunItem::Kind::stage)
            return {};
        QStringList names{pressAction()};
        for (const auto& [key, step] : steps)
            if (strip()->run().steppedOrder(item->id, step))
                names << localized(key);
        return names;
    }

    void doAction(const QString& name) override
    {
        const RunItem* item = this->item();
        if (!item || item->kind == RunItem::Kind::stage)
            return;
        // A copy: the action lays the run out again.
        const std::string id = item->id;
        if (name == pressAction())
            return strip()->run().press(id);
        // Actions are matched by their localized names, the same strings actionNames gives out. A
        // move that is no longer possible does nothing, as step checks again.
        for (const auto& [key, step] : steps)
            if (name == localized(key))
                return strip()->run().step(id, step);
    }

private:
    static constexpr std::pair<const char*, int> steps[] = {{"pedalwindow.chain.earlier", -1},
                                                            {"pedalwindow.chain.later", +1}};

    RunStrip* strip() const { return static_cast<RunStrip*>(host()); }
    PedalWindowController& controller() const { return strip()->controller(); }

    // Searches the current stages for the one whose hash equals this key, and gives null for an
    // invalid element before the strip is touched.
    const RunItem* item() const
    {
        if (!isValid())
            return nullptr;
        for (const RunItem* stage : strip()->stages())
            if (RunStripAccessible::keyOf(stage->id) == key())
                return stage;
        return nullptr;
    }

    // Only pedals have a value; a plug-in's bypass state isn't reported here.
    QString value(const RunItem& item) const
    {
        if (item.kind != RunItem::Kind::pedal)
            return {};
        return localized(controller().isOn(QString::fromStdString(item.id)) ? "a11y.enabled"
                                                                            : "a11y.disabled");
    }

    static QString name(const RunItem& item)
    {
        // The amplifier and cabinet get full localized names rather than the short "AMP" and "CAB"
        // on their chips.
        switch (item.kind) {
        case RunItem::Kind::stage:
            return localized(item.id == PedalChain::ampToken ? "a11y.pedalwindow.chain.amp"
                                                             : "a11y.pedalwindow.chain.cab");
        case RunItem::Kind::plugin:
            return localizedFormat("a11y.pedalwindow.chain.plugin", {item.text.toStdString()});
        default:
            return item.text;
        }
    }
};

} // namespace

RunStripAccessible::RunStripAccessible(RunStrip* strip) : PaintedContainer(strip, QAccessible::List) {}

void RunStripAccessible::install()
{
    installAccessibleFactory<RunStrip, RunStripAccessible>();
}

// The same identifier gives the same key for as long as the program runs, wherever its stage
// stands. std::hash promises nothing beyond that, so keys must not be stored.
Key RunStripAccessible::keyOf(const std::string& id)
{
    return {static_cast<std::int64_t>(std::hash<std::string>{}(id)), 0};
}

RunStrip* RunStripAccessible::strip() const
{
    return static_cast<RunStrip*>(widget());
}

// The keys follow the run's order, which makes it the order of the list's children.
std::vector<Key> RunStripAccessible::shownKeys() const
{
    std::vector<Key> keys;
    for (const RunItem* stage : strip()->stages())
        keys.push_back(keyOf(stage->id));
    return keys;
}

PaintedElement* RunStripAccessible::makeElement(Key key) const
{
    return new RunStageAccessible(strip(), key);
}

// Takes screen coordinates and tests the drawn frames. A point on a cable or on "IN" or "OUT" hits
// no child.
QAccessibleInterface* RunStripAccessible::childAt(int x, int y) const
{
    const QPointF point = strip()->mapFromGlobal(QPoint(x, y));
    for (const RunItem* stage : strip()->stages())
        if (strip()->shownFrame(*stage).contains(point))
            return element(keyOf(stage->id));
    return nullptr;
}

QAccessibleInterface* RunStripAccessible::focusChild() const
{
    const RunItem* keyed = strip()->keyedStage();
    // Without keyboard focus on the strip there is no focused child, although a stage is still
    // keyed.
    return keyed && strip()->hasFocus() ? element(keyOf(keyed->id)) : nullptr;
}

} // namespace qv
