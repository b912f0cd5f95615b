#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QWidget>

namespace qv {

namespace {

constexpr const char* headerProperty = "qvAccessibleHeader";

class ControlInterface : public QAccessibleWidget {
public:
    ControlInterface(QWidget* widget, AccessibleControl& control)
        : QAccessibleWidget(widget, control.accessibleRole()), control_(control)
    {
    }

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
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = s.selectable || control_.accessibleSelected();
        s.selected = control_.accessibleSelected();
        return s;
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

QAccessibleInterface* designFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (auto* control = dynamic_cast<AccessibleControl*>(object)) {
        return new ControlInterface(widget, *control);
    }
    if (widget->property(headerProperty).toBool()) {
        return new QAccessibleWidget(widget, QAccessible::Heading);
    }
    return nullptr;
}

} // namespace

void installDesignAccessibility()
{
    static const bool installed = (QAccessible::installFactory(designFactory), true);
    (void)installed;
}

void markAsHeader(QWidget& widget)
{
    installDesignAccessibility();
    widget.setProperty(headerProperty, true);
}

} // namespace qv
