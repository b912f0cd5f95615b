/*
 * Gives a screen reader one button per row of the open dropdown list. The row index travels as a
 * key from shownKeys, childAt and focusChild to makeElement, and each element reads its label,
 * place and state back from the list, so nothing here has to be updated when the choice or the
 * highlight moves. Row rectangles are in the coordinates of the list's content widget, not of the
 * list itself, so both directions of mapping go through content().
 */
#include "ScoreWidgets/DropdownListAccessible.h"

#include "Accessibility/AccessibleFactory.h"
#include "ScoreWidgets/ScoreDropdownList.h"

namespace qv {

namespace {

using Key = PaintedElement::Key;

class DropdownRowAccessible final : public PaintedElement {
public:
    using PaintedElement::text;
    DropdownRowAccessible(ScoreDropdownList* list, Key key) : PaintedElement(list, key) {}

    QAccessible::Role role() const override { return QAccessible::Button; }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // The local variable hides the method of the same name, hence the explicit this.
        const QRect row = list()->rowRect(this->row());
        // Only the corner is mapped and the size is kept: with the content's origin at (300, 100)
        // on screen, a row at (0, 40) is reported at (300, 140).
        return {list()->content()->mapToGlobal(row.topLeft()), row.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.invisible = !list()->isVisible();
        state.selectable = true;
        state.focusable = true;
        // Both chosen() and highlighted() are compared with the index directly; a list with no
        // highlighted row reports no focused row.
        state.selected = list()->chosen() == row();
        // The highlight alone is not focus: the list must hold the keyboard as well.
        state.focused = list()->highlighted() == row() && list()->hasFocus();
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        return isValid() && kind == QAccessible::Name ? list()->spokenLabel(row()) : QString();
    }

    QStringList actionNames() const override
    {
        return isValid() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override
    {
        if (isValid() && name == pressAction())
            list()->pick(row());
    }

private:
    ScoreDropdownList* list() const { return static_cast<ScoreDropdownList*>(host()); }
    std::size_t row() const { return static_cast<std::size_t>(key().first); }
};

// Row 3 becomes {3, 0}, which row() reads back from the first half.
Key rowKey(std::size_t row)
{
    return {static_cast<std::int64_t>(row), 0};
}

} // namespace

DropdownListAccessible::DropdownListAccessible(ScoreDropdownList* list)
    : PaintedContainer(list, QAccessible::List)
{
}

void DropdownListAccessible::install()
{
    installAccessibleFactory<ScoreDropdownList, DropdownListAccessible>();
}

ScoreDropdownList* DropdownListAccessible::list() const
{
    return static_cast<ScoreDropdownList*>(widget());
}

std::vector<Key> DropdownListAccessible::shownKeys() const
{
    std::vector<Key> keys;
    for (std::size_t row = 0; row < list()->count(); ++row)
        keys.push_back(rowKey(row));
    return keys;
}

PaintedElement* DropdownListAccessible::makeElement(Key key) const
{
    return new DropdownRowAccessible(list(), key);
}

QAccessibleInterface* DropdownListAccessible::childAt(int x, int y) const
{
    // Mapped through the content widget, because rowRect is compared in its coordinates; a point
    // outside the rows gives no child.
    const QPoint point = list()->content()->mapFromGlobal(QPoint(x, y));
    for (std::size_t row = 0; row < list()->count(); ++row)
        if (list()->rowRect(row).contains(point))
            return element(rowKey(row));
    return nullptr;
}

QAccessibleInterface* DropdownListAccessible::focusChild() const
{
    // The highlighted row stands for the keyboard focus here, even though the list widget is what
    // holds it.
    const auto highlighted = list()->highlighted();
    return highlighted ? element(rowKey(*highlighted)) : nullptr;
}

} // namespace qv
