/*
 * Presents a view's painted buttons to Qt's accessibility layer as children of a group. The
 * container creates one element per spoken part, keyed by its index, and an element asks the view
 * for its part again on each query. Texts, rectangles and the enabled flag therefore follow the
 * view's present state without any notification. A press goes back through the part's own
 * callback.
 */
#include "Plugins/SpokenPartsAccessible.h"

#include "Plugins/SpokenParts.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/AccessibleControl.h"

namespace qv {

namespace {

using Key = PaintedElement::Key;

class SpokenPartAccessible final : public PaintedElement {
public:
    using PaintedElement::text;
    SpokenPartAccessible(QWidget* host, Key key) : PaintedElement(host, key) {}

    QAccessible::Role role() const override { return QAccessible::Button; }

    QRect rect() const override
    {
        const auto shown = part();
        return shown ? onScreen(shown->rect) : QRect();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const auto shown = part();
        // An element can outlive its part when the view's list shrinks. It then reports itself
        // invisible, with an empty rectangle, no texts and no actions.
        state.invisible = !shown || !host()->isVisible();
        state.disabled = shown && !shown->enabled;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        const auto shown = part();
        if (!shown)
            return {};
        switch (kind) {
        case QAccessible::Name:
            return shown->label;
        case QAccessible::Value:
            return shown->value;
        case QAccessible::Description:
        case QAccessible::Help:
            return shown->hint;
        default:
            return {};
        }
    }

    QStringList actionNames() const override
    {
        const auto shown = part();
        return shown && shown->enabled ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override
    {
        // The local copy owns the callback, so it stays alive even if the press changes the view's
        // parts. A disabled part ignores the press here too, not just in actionNames.
        if (const auto shown = part(); shown && shown->enabled && shown->press && name == pressAction())
            shown->press();
    }

private:
    // Fetches the part afresh by its key. The cast crosses from the widget to its SpokenParts
    // base, which needs dynamic_cast as the two classes are unrelated. A negative key becomes a
    // huge unsigned index, so the one bounds check covers both ends.
    std::optional<SpokenPart> part() const
    {
        auto* parts = dynamic_cast<SpokenParts*>(host());
        if (parts == nullptr)
            return std::nullopt;
        auto all = parts->spokenParts();
        const auto index = static_cast<std::size_t>(key().first);
        if (index >= all.size())
            return std::nullopt;
        return std::move(all[index]);
    }
};

} // namespace

// The label stays the same in both states, and the value alone says whether the plug-in is active.
SpokenPart bypassPart(const QRectF& rect, const QString& name, bool bypassed, std::function<void()> press)
{
    return {rect,
            localizedFormat("a11y.plugins.bypass.label", {name.toStdString()}),
            localized(bypassed ? "a11y.disabled" : "a11y.enabled"),
            localized("a11y.plugins.bypass.hint"),
            true,
            std::move(press)};
}

SpokenPart editorPart(const QRectF& rect, const QString& name, const QString& maker,
                      std::function<void()> press)
{
    return {rect, name + QStringLiteral(", ") + maker,
            {},   localized("a11y.plugins.show.ui.hint"),
            true, std::move(press)};
}

SpokenPartsAccessible::SpokenPartsAccessible(QWidget* widget)
    : PaintedContainer(widget, QAccessible::Grouping)
{
}

// Requires a widget that also derives from SpokenParts, so install this element only for such
// types.
SpokenParts& SpokenPartsAccessible::parts() const
{
    return *dynamic_cast<SpokenParts*>(widget());
}

// Five parts give the keys {0, 0} to {4, 0}. The second number is always 0, and childAt must build
// its keys the same way to reach the same elements.
std::vector<Key> SpokenPartsAccessible::shownKeys() const
{
    std::vector<Key> keys;
    const auto count = static_cast<std::int64_t>(parts().spokenParts().size());
    for (std::int64_t index = 0; index < count; ++index)
        keys.push_back({index, 0});
    return keys;
}

PaintedElement* SpokenPartsAccessible::makeElement(Key key) const
{
    return new SpokenPartAccessible(widget(), key);
}

QString SpokenPartsAccessible::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Value ? valueText() : PaintedContainer::text(kind);
}

QString SpokenPartsAccessible::valueText() const
{
    return parts().spokenValue();
}

// The text interface is answered with the one that speaks the value, and other requests go to the
// base.
void* SpokenPartsAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return valueTextInterface();
    return PaintedContainer::interface_cast(type);
}

QAccessibleInterface* SpokenPartsAccessible::childAt(int x, int y) const
{
    // Part rectangles are in the widget's coordinates, while the query comes in screen
    // coordinates. The first part that holds the point wins, and a point between parts gives null.
    const QPointF point = widget()->mapFromGlobal(QPoint(x, y));
    const auto all = parts().spokenParts();
    for (std::size_t index = 0; index < all.size(); ++index)
        if (all[index].rect.contains(point))
            return element({static_cast<std::int64_t>(index), 0});
    return nullptr;
}

// A view that is not an AccessibleControl, such as RackModule, has no named actions of its own.
QStringList SpokenPartsAccessible::actionNames() const
{
    const auto* control = dynamic_cast<const AccessibleControl*>(widget());
    return control != nullptr ? control->accessibleNamedActions() : QStringList{};
}

void SpokenPartsAccessible::doAction(const QString& name)
{
    auto* control = dynamic_cast<AccessibleControl*>(widget());
    if (control == nullptr)
        return;
    // The control runs actions by index, so the name is looked up in its current list, and an
    // unknown name does nothing.
    if (const auto index = control->accessibleNamedActions().indexOf(name); index >= 0)
        control->accessibleNamedAction(static_cast<int>(index));
}

} // namespace qv
