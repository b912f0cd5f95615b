#include "Shell/Menus/FocusedValuesRegistry.h"

namespace qv {

FocusedValuesRegistry& FocusedValuesRegistry::shared()
{
    static FocusedValuesRegistry registry;
    return registry;
}

void FocusedValuesRegistry::publish(QWidget* widget, FocusedValues values)
{
    if (widget == nullptr)
        return;
    QWidget* window = widget->window();
    if (values_.count(window) == 0)
        connect(window, &QObject::destroyed, this, [this, window] {
            values_.erase(window);
            emit changed();
        });
    values_[window] = std::move(values);
    emit changed();
}

void FocusedValuesRegistry::withdraw(QWidget* widget)
{
    if (widget == nullptr)
        return;
    QWidget* window = widget->window();
    if (values_.erase(window) == 0)
        return;
    disconnect(window, &QObject::destroyed, this, nullptr);
    emit changed();
}

FocusedValues FocusedValuesRegistry::valuesFor(const QWidget* widget) const
{
    if (widget == nullptr)
        return {};
    const auto found = values_.find(widget->window());
    return found == values_.end() ? FocusedValues{} : found->second;
}

} // namespace qv
