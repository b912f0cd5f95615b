#pragma once

#include <QAccessibleInterface>
#include <QAccessibleWidget>

namespace qv {

// An element's spoken value as the read-only text of its accessible interface. Qt hands
// the value text of an element to the desktop's accessibility bus by no other road: a
// screen reader there reads what an element says through its text. An interface that
// derives from this answers `TextInterface` with it and says what its value is.
// [main thread]
class AccessibleValueText : public QAccessibleTextInterface {
public:
    virtual QString valueText() const = 0;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Tells assistive technology that the value of `object` went from `before` to `after`.
    static void announceChange(QObject* object, const QString& before, const QString& after);

protected:
    // The text interface while there is a value to read, else none.
    void* valueTextInterface()
    {
        return valueText().isEmpty() ? nullptr : static_cast<QAccessibleTextInterface*>(this);
    }
};

// A widget's element whose value (`text(QAccessible::Value)`) is also its text.
class AccessibleValueWidget : public QAccessibleWidget, public AccessibleValueText {
public:
    using AccessibleValueText::text;
    using QAccessibleWidget::QAccessibleWidget;
    using QAccessibleWidget::text;

    QString valueText() const override { return text(QAccessible::Value); }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return valueTextInterface();
        return QAccessibleWidget::interface_cast(type);
    }
};

} // namespace qv
