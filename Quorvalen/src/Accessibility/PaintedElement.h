#pragma once

#include "QuorvalenDesign/AccessibleValueText.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace qv {

// A part that a widget paints itself (a beat of a grid, a row of a list) as assistive
// technology sees it: a leaf element under the widget's own element (a `PaintedContainer`),
// named there by a key, with its own rectangle, texts, states and actions. Subclasses say
// which; this holds what every such part shares. [main thread]
class PaintedElement : public QAccessibleInterface,
                       public QAccessibleActionInterface,
                       public AccessibleValueText {
public:
    using Key = std::pair<std::int64_t, std::int64_t>;

    PaintedElement(QWidget* host, Key key) : host_(host), key_(key) {}

    using AccessibleValueText::text;
    using QAccessibleInterface::text;

    Key key() const { return key_; }

    // While the widget lives and still shows this part.
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    // Actions, and the value as text while there is one.
    void* interface_cast(QAccessible::InterfaceType type) override;
    QString valueText() const override { return text(QAccessible::Value); }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    // The painting widget; null once it is gone.
    QWidget* host() const { return host_.data(); }
    // A rectangle in the widget's coordinates, on the screen.
    QRect onScreen(const QRectF& shape) const;

private:
    QPointer<QWidget> host_;
    Key key_;
};

// The element of a widget whose children are the parts it paints, listed by key in reading
// order. Each child is made on first ask and kept, one per key, until this element goes
// (assistive technology holds on to the ids it was given). [main thread]
class PaintedContainer : public QAccessibleWidget {
public:
    using Key = PaintedElement::Key;

    using QAccessibleWidget::QAccessibleWidget;
    PaintedContainer(const PaintedContainer&) = delete;
    PaintedContainer& operator=(const PaintedContainer&) = delete;
    ~PaintedContainer() override;

    // Whether the widget shows the part of a key now.
    bool shows(Key key) const;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

protected:
    // The keys of the parts shown now, in reading order.
    virtual std::vector<Key> shownKeys() const = 0;
    // A new element for the part of a key.
    virtual PaintedElement* makeElement(Key key) const = 0;
    // The element of a key, made when first asked.
    QAccessibleInterface* element(Key key) const;

private:
    mutable std::map<Key, QAccessible::Id> made_;
};

// Tells a screen reader that the focused painted element of a widget (its element's focus
// child) has the focus now, while the widget has the keyboard.
void announceFocusedElement(QWidget* widget);

} // namespace qv
