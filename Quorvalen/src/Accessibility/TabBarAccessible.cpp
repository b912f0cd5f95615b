/*
 * Gives a tab bar an accessible element whose children are its tabs, followed by its scroll
 * buttons. Tab elements are made on demand and kept by index; they store only the bar and that
 * index and read the rest live, so each describes whichever tab stands at its place now. The bar's
 * element takes its name and focus child from the current tab, and on a change of tab it sends a
 * selection event for the one left.
 */
#include "Accessibility/TabBarAccessible.h"

#include "Accessibility/AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QToolButton>

#include <map>

namespace qv {

namespace {

// A tab's text as spoken: its mnemonic marks dropped, a doubled one kept as one.
QString withoutMnemonic(const QString& text)
{
    QString spoken;
    spoken.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The character after a mark is kept whatever it is: "&File" gives "File" and "R&&D" gives
        // "R&D". A mark at the very end has nothing to introduce and is dropped.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        else if (text.at(i) == QLatin1Char('&'))
            continue;
        spoken += text.at(i);
    }
    return spoken;
}

// One tab of a tab bar, by its place in the bar: the bar owns no widget for it.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabAccessible(QTabBar* bar, int index) : bar_(bar), index_(index) {}

    int index() const { return index_; }

    // Checked against the present count: the element of index 4 is invalid while the bar has 3
    // tabs and valid again once it has 5.
    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(bar_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override
    {
        // The code below uses parent() and bar_ without testing them, so a missing bar has to be
        // caught here.
        if (!isValid()) {
            QAccessible::State invalid;
            invalid.invalid = true;
            return invalid;
        }
        // What the bar is (enabled, focusable...) each tab is; the current one is the bar's
        // focus and its choice.
        QAccessible::State s = parent()->state();
        const bool current = index_ == bar_->currentIndex();
        s.focused = current;
        s.selectable = true;
        s.selected = current;
        if (!bar_->isTabVisible(index_))
            s.invisible = true;
        return s;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // tabRect() is in the bar's coordinates: a tab at x 80 in a bar whose left edge is at 100
        // on the screen is reported at 180.
        return bar_->tabRect(index_).translated(bar_->mapToGlobal(QPoint(0, 0)));
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            // An accessible name set for the tab wins over its visible text.
            const QString name = bar_->accessibleTabName(index_);
            return name.isEmpty() ? withoutMnemonic(bar_->tabText(index_)) : name;
        }
        case QAccessible::Accelerator:
            return QKeySequence::mnemonic(bar_->tabText(index_)).toString(QKeySequence::NativeText);
        case QAccessible::Description:
            return bar_->tabToolTip(index_);
        case QAccessible::Help:
            return bar_->tabWhatsThis(index_);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast is needed: the two bases lie at different addresses, and the caller turns the
        // void pointer straight back into an action interface.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        // Changing the index makes the bar emit currentChanged, so a press through assistive
        // technology also runs the handler in TabBarAccessible.
        if (isValid() && action == pressAction())
            bar_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> bar_;
    int index_;
};

// A tab bar: its tabs, then its scroll buttons; named by its current tab.
class TabBarAccessible : public QAccessibleWidget {
public:
    explicit TabBarAccessible(QTabBar* bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList), current_(bar->currentIndex())
    {
        // The bar tells the newly current tab selected; the one it leaves is told too, or a
        // screen reader would go on hearing two selected tabs.
        changes_ = QObject::connect(bar, &QTabBar::currentChanged, bar, [this](int index) {
            // The signal carries only the new index, so the old one comes from current_: going
            // from tab 2 to tab 0, left is 2 and the event names child 2.
            const int left = current_;
            current_ = index;
            // current_ is already updated here, so it stays right even while no assistive
            // technology is listening. A negative left means that no tab was current before.
            if (left < 0 || left == index || !QAccessible::isActive())
                return;
            QAccessibleEvent event(tabBar(), QAccessible::Selection);
            event.setChild(left);
            QAccessible::updateAccessibility(&event);
        });
    }

    ~TabBarAccessible() override
    {
        // The connection's context is the bar, not this element, so a bar that outlives the
        // element would otherwise call the handler with a dangling this.
        QObject::disconnect(changes_);
        for (const auto& [index, id] : tabs_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return tabBar()->count() + static_cast<int>(scrollButtons().size()); }

    QAccessibleInterface* child(int index) const override
    {
        QTabBar* bar = tabBar();
        if (index < 0)
            return nullptr;
        if (index < bar->count()) {
            // The same element is returned for an index each time, so ids already handed out go on
            // working.
            if (const auto made = tabs_.find(index); made != tabs_.end())
                return QAccessible::accessibleInterface(made->second);
            auto* tab = new TabAccessible(bar, index);
            tabs_[index] = QAccessible::registerAccessibleInterface(tab);
            return tab;
        }
        const QList<QToolButton*> buttons = scrollButtons();
        // Children past the tabs are buttons: with 5 tabs, child 6 is button 1.
        const qsizetype button = index - bar->count();
        return button < buttons.size() ? QAccessible::queryAccessibleInterface(buttons.at(button)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr)
            return -1;
        // Tab elements have no QObject, so they are recognised by role and then searched for by
        // identity among those made so far; one that child() never made here gets -1.
        if (child->role() == QAccessible::PageTab && child->object() == nullptr) {
            for (const auto& [index, id] : tabs_)
                if (QAccessible::accessibleInterface(id) == child)
                    return index;
            return -1;
        }
        // For any object but a tool button the cast gives null, which is not in the list, so the
        // result is -1.
        const auto button = scrollButtons().indexOf(qobject_cast<QToolButton*>(child->object()));
        return button < 0 ? -1 : tabBar()->count() + static_cast<int>(button);
    }

    QAccessibleInterface* focusChild() const override
    {
        const int current = tabBar()->currentIndex();
        // Goes through child(), so the current tab's element is made here if nobody has asked for
        // it yet.
        return current < 0 ? nullptr : child(current);
    }

    QString text(QAccessible::Text t) const override
    {
        const QTabBar* bar = tabBar();
        const int current = bar->currentIndex();
        // An empty bar has the current index -1 and no text.
        if (current < 0)
            return {};
        if (t == QAccessible::Name) {
            const QString name = bar->accessibleTabName(current);
            return name.isEmpty() ? withoutMnemonic(bar->tabText(current)) : name;
        }
        if (t == QAccessible::Accelerator)
            return QKeySequence::mnemonic(bar->tabText(current)).toString(QKeySequence::NativeText);
        return {};
    }

private:
    // The static cast holds because the constructor accepts only a QTabBar.
    QTabBar* tabBar() const { return static_cast<QTabBar*>(widget()); }

    // The arrows that scroll tabs too many for the bar into view.
    QList<QToolButton*> scrollButtons() const
    {
        // Only direct children count, which leaves out tool buttons nested inside a tab's own
        // widget. Visibility is not considered, so hidden arrows are listed too.
        return tabBar()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    }

    int current_;
    QMetaObject::Connection changes_;
    // Ids by tab index, mutable because the const child() fills it. Entries stay when tabs are
    // removed and are released in the destructor.
    mutable std::map<int, QAccessible::Id> tabs_;
};

} // namespace

void installTabBarAccessibility()
{
    installAccessibleFactory<QTabBar, TabBarAccessible>();
}

} // namespace qv
