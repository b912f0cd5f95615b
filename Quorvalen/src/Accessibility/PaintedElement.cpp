/*
 * Shows the parts a widget paints as accessible children of its element. The container lists the
 * keys shown now, makes an element for a key on demand and keeps only the id Qt registered it
 * under; an element finds its container again through the host widget. Identity rests on the key,
 * not the index, so an element stays the same while its place in the list changes.
 */
#include "Accessibility/PaintedElement.h"

#include <QWindow>

#include <algorithm>

namespace qv {

bool PaintedElement::isValid() const
{
    // The cast also gives null when parent() is null, as it is once the host is gone.
    const auto* container = dynamic_cast<const PaintedContainer*>(parent());
    return container != nullptr && container->shows(key_);
}

QWindow* PaintedElement::window() const
{
    return host_ ? host_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* PaintedElement::parent() const
{
    return host_ ? QAccessible::queryAccessibleInterface(host_.data()) : nullptr;
}

void* PaintedElement::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return valueTextInterface();
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QRect PaintedElement::onScreen(const QRectF& shape) const
{
    if (!host_)
        return {};
    return {host_->mapToGlobal(shape.topLeft().toPoint()), shape.size().toSize()};
}

PaintedContainer::~PaintedContainer()
{
    // Qt owns a registered element; deleting by id removes the registration and the element
    // together.
    for (const auto& [key, id] : made_)
        QAccessible::deleteAccessibleInterface(id);
}

bool PaintedContainer::shows(Key key) const
{
    const auto keys = shownKeys();
    return std::ranges::find(keys, key) != keys.end();
}

int PaintedContainer::childCount() const
{
    return static_cast<int>(shownKeys().size());
}

QAccessibleInterface* PaintedContainer::child(int index) const
{
    const auto keys = shownKeys();
    if (index < 0 || index >= static_cast<int>(keys.size()))
        return nullptr;
    return element(keys[static_cast<std::size_t>(index)]);
}

int PaintedContainer::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* painted = dynamic_cast<const PaintedElement*>(child);
    // Keys are unique only within one container, so another container's element must not match
    // here.
    if (painted == nullptr || painted->parent() != this)
        return -1;
    const auto keys = shownKeys();
    const auto found = std::ranges::find(keys, painted->key());
    return found == keys.end() ? -1 : static_cast<int>(found - keys.begin());
}

QAccessibleInterface* PaintedContainer::element(Key key) const
{
    // Entries are not removed when a part disappears: the same element serves again if its key
    // comes back.
    if (const auto found = made_.find(key); found != made_.end())
        return QAccessible::accessibleInterface(found->second);
    PaintedElement* made = makeElement(key);
    made_.emplace(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

void announceFocusedElement(QWidget* widget)
{
    if (!QAccessible::isActive() || !widget->hasFocus())
        return;
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(widget);
    if (QAccessibleInterface* focused = shown ? shown->focusChild() : nullptr) {
        QAccessibleEvent focus(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

} // namespace qv
