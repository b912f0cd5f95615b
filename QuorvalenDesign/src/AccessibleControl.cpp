#include "QuorvalenDesign/AccessibleControl.h"

#include "QuorvalenDesign/AccessibleValueText.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QByteArray>
#include <QLabel>
#include <QScrollArea>
#include <QWidget>

#include <optional>

namespace qv {

namespace {

constexpr const char* headerProperty = "qvAccessibleHeader";
constexpr const char* groupProperty = "qvAccessibleGroup";
constexpr const char* decorativeProperty = "qvAccessibleDecorative";

bool isDecorative(const QWidget* widget)
{
    return widget->property(decorativeProperty).toBool();
}

// A decorative view: invisible to assistive technology, with no children.
class DecorativeInterface : public QAccessibleWidget {
public:
    explicit DecorativeInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// A header: spoken by its own name, or by its text when it is a label without one.
class HeaderInterface : public QAccessibleWidget {
public:
    explicit HeaderInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Heading) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (auto* label = qobject_cast<QLabel*>(widget())) {
                return label->text();
            }
        }
        return QAccessibleWidget::text(t);
    }
};

// A control with a value reads it out as its text too: that is how the value reaches a
// screen reader on the desktop's bus.
class ControlInterface : public AccessibleValueWidget {
public:
    ControlInterface(QWidget* widget, AccessibleControl& control)
        : AccessibleValueWidget(widget, control.accessibleRole()), control_(control)
    {
    }

    using AccessibleValueWidget::text;

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) {
            return control_.accessibleValue();
        }
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget())) {
                return button->text();
            }
        }
        // Qt tells a control's tooltip as its description when it has none: a tooltip that
        // repeats its name or its value would be heard twice.
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
            const QString tip = widget()->toolTip();
            if (tip == text(QAccessible::Name) || tip == control_.accessibleValue()) {
                return {};
            }
        }
        return AccessibleValueWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = AccessibleValueWidget::state();
        s.selectable = s.selectable || control_.accessibleSelected();
        s.selected = control_.accessibleSelected();
        if (const std::optional<bool> checked = control_.accessibleChecked()) {
            s.checkable = true;
            s.checked = *checked;
        }
        s.invisible = s.invisible || isDecorative(widget());
        return s;
    }

    // Decorative for now, or speaking for its children: it offers none of them.
    bool hidesChildren() const { return control_.accessibleCombinesChildren() || isDecorative(widget()); }
    int childCount() const override { return hidesChildren() ? 0 : AccessibleValueWidget::childCount(); }
    QAccessibleInterface* child(int index) const override
    {
        return hidesChildren() ? nullptr : AccessibleValueWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return hidesChildren() ? -1 : AccessibleValueWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        return hidesChildren() ? nullptr : AccessibleValueWidget::childAt(x, y);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (control_.accessiblePressable()) {
            names << pressAction();
        }
        if (control_.accessibleAdjustable()) {
            names << increaseAction() << decreaseAction();
        }
        return names + control_.accessibleNamedActions();
    }

    void doAction(const QString& name) override
    {
        if (!widget()->isEnabled()) {
            return;
        }
        if (name == pressAction() && control_.accessiblePressable()) {
            control_.accessiblePress();
        } else if (name == increaseAction() && control_.accessibleAdjustable()) {
            control_.accessibleIncrement();
        } else if (name == decreaseAction() && control_.accessibleAdjustable()) {
            control_.accessibleDecrement();
        } else if (const auto index = control_.accessibleNamedActions().indexOf(name); index >= 0) {
            control_.accessibleNamedAction(static_cast<int>(index));
        }
    }

private:
    AccessibleControl& control_;
};

// Whether the widget's first class of Qt's own is QWidget itself, or a scroll area, whose element
// as a window tells nothing more than a plain widget's.
bool isPlainWidget(const QWidget& widget)
{
    const QMetaObject* type = widget.metaObject();
    while (type != nullptr && QByteArray(type->className()).startsWith("qv::"))
        type = type->superClass();
    return type == &QWidget::staticMetaObject || type == &QScrollArea::staticMetaObject;
}

// A window made of a plain widget, told as a window and named by its title as Qt tells its main
// windows and dialogs: the desktop's bus would otherwise tell it as a filler, which a screen
// reader does not announce as a window. Asked of while it has no parent yet, a widget may be put
// in another later: it is a window only while it is one.
class PlainWindowInterface : public QAccessibleWidget {
public:
    explicit PlainWindowInterface(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override
    {
        const Qt::WindowType type = widget()->windowType();
        return widget()->isWindow() && (type == Qt::Window || type == Qt::Tool) ? QAccessible::Window
                                                                                : QAccessibleWidget::role();
    }
};

QAccessibleInterface* designFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (auto* control = dynamic_cast<AccessibleControl*>(object)) {
        return new ControlInterface(widget, *control);
    }
    if (isDecorative(widget)) {
        return new DecorativeInterface(widget);
    }
    if (widget->property(headerProperty).toBool()) {
        return new HeaderInterface(widget);
    }
    if (widget->property(groupProperty).toBool()) {
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    }
    if (widget->isWindow() && isPlainWidget(*widget)) {
        return new PlainWindowInterface(widget);
    }
    return nullptr;
}

} // namespace

void installDesignAccessibility()
{
    static const bool installed = (QAccessible::installFactory(designFactory), true);
    (void)installed;
}

namespace {

// A widget may already have met assistive technology (a label does as it takes its text
// while a screen reader listens): the element it was given then is dropped, so that the
// next one is made with the widget's new mark.
void forgetElement(QWidget& widget)
{
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void announceSelectedChange(QObject& control)
{
    if (!QAccessible::isActive()) {
        return;
    }
    // The desktop's bridge passes a selection event on as the control's present selected state.
    QAccessibleEvent event(&control, QAccessible::Selection);
    QAccessible::updateAccessibility(&event);
}

void markAsHeader(QWidget& widget)
{
    installDesignAccessibility();
    widget.setProperty(headerProperty, true);
    forgetElement(widget);
}

void markAsGroup(QWidget& widget)
{
    installDesignAccessibility();
    widget.setProperty(groupProperty, true);
    forgetElement(widget);
}

void markAsDecorative(QWidget& widget, bool decorative)
{
    installDesignAccessibility();
    if (isDecorative(&widget) == decorative) {
        return;
    }
    widget.setProperty(decorativeProperty, decorative);
    forgetElement(widget);
    if (!QAccessible::isActive()) {
        return;
    }
    // Assistive technology hears that it went or came back.
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(&widget, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace qv
