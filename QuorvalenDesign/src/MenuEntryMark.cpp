/*
 * Lets assistive technology read a menu entry together with the name of its mark.
 * nameMenuEntryMark() stores the name as a property of the action and, on first use, installs a
 * factory that builds a MarkedEntryInterface for actions carrying such a name. The interface keeps
 * no copy of the entry: text, state and place are read from the action and its menu at each query,
 * so later changes to them need no refresh.
 */
#include "QuorvalenDesign/MenuEntryMark.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QVariant>

namespace qv {

namespace {

constexpr const char* markProperty = "qvAccessibleMenuMark";

// The text an entry shows, without the ampersands that mark its shortcut letter ("&&" is one).
QString shownText(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the ampersand and keeps what follows: "&Open" gives "Open" and "A && B" gives "A &
        // B". One at the very end has nothing to mark and is kept.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// A menu entry told with its mark's name; otherwise as Qt tells its menu entries.
class MarkedEntryInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MarkedEntryInterface(QAction* entry) : entry_(entry) {}

    // Turns false when the action is deleted or no longer belongs to a menu.
    bool isValid() const override { return menu() != nullptr; }
    QObject* object() const override { return entry_; }
    QWindow* window() const override
    {
        QMenu* owner = menu();
        return owner ? owner->windowHandle() : nullptr;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        // Only the name is given; an entry "Open" with the mark "New" reads "Open, New".
        if (t != QAccessible::Name || !entry_)
            return {};
        return shownText(entry_->text()) + QStringLiteral(", ") + entry_->property(markProperty).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        QMenu* owner = menu();
        if (!owner)
            return {};
        // The geometry is in the menu's coordinates, while accessibility rectangles are in screen
        // coordinates.
        const QRect place = owner->actionGeometry(entry_);
        return QRect(owner->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        QMenu* owner = menu();
        if (!owner || !entry_)
            return s;
        s.invisible = !owner->isVisible() || !entry_->isVisible();
        s.focused = owner->activeAction() == entry_;
        s.disabled = !entry_->isEnabled();
        s.checkable = entry_->isCheckable();
        s.checked = entry_->isChecked();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt finds the press action through this cast; without it the entry could be read but not
        // triggered.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // A disabled entry ignores the request, as it would a click.
        if (name == pressAction() && entry_ && entry_->isEnabled())
            entry_->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // An action can be associated with several objects, such as tool bars and menus; the first
    // menu found counts as its owner. Null once the action is gone.
    QMenu* menu() const
    {
        if (!entry_)
            return nullptr;
        for (QObject* holder : entry_->associatedObjects())
            if (auto* owner = qobject_cast<QMenu*>(holder))
                return owner;
        return nullptr;
    }

    // A client can hold the interface after the action is deleted; the guarded pointer then turns
    // null, which the methods check.
    QPointer<QAction> entry_;
};

QAccessibleInterface* markedEntryFactory(const QString&, QObject* object)
{
    auto* entry = qobject_cast<QAction*>(object);
    // Null leaves the object to Qt's other factories, so entries without a mark, or with an empty
    // one, are told as usual.
    if (!entry || entry->property(markProperty).toString().isEmpty())
        return nullptr;
    return new MarkedEntryInterface(entry);
}

} // namespace

void nameMenuEntryMark(QAction& entry, const QString& markName)
{
    // The static's initializer runs once, so repeated calls do not install the factory again.
    static const bool installed = (QAccessible::installFactory(markedEntryFactory), true);
    (void)installed;
    // An element made before is dropped, so that the next one is made with the mark.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&entry))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    // Set only after the old element is dropped, because the query above can itself make one from
    // the earlier property.
    entry.setProperty(markProperty, markName);
}

} // namespace qv
