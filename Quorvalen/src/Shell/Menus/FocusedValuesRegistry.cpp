/*
 * Keeps one entry per publishing widget and answers a window's query with the entry of the highest
 * publication number, so withdrawing the newest publisher lets the one before it show again.
 */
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
    const auto [entry, added] = entries_.try_emplace(widget);
    // Republishing keeps the existing connection, so a widget never has more than one.
    if (added)
        connect(widget, &QObject::destroyed, this, [this, widget] { forget(widget); });
    entry->second = {widget->window(), ++published_, std::move(values)};
    emit changed();
}

void FocusedValuesRegistry::withdraw(QWidget* widget)
{
    if (widget == nullptr || entries_.count(widget) == 0)
        return;
    // Without this, publishing the same widget again would add a second connection.
    disconnect(widget, &QObject::destroyed, this, nullptr);
    forget(widget);
}

// The pointer serves only as a map key, since the widget may already be in destruction.
void FocusedValuesRegistry::forget(const QWidget* publisher)
{
    if (entries_.erase(publisher) > 0)
        emit changed();
}

FocusedValues FocusedValuesRegistry::valuesFor(const QWidget* widget) const
{
    if (widget == nullptr)
        return {};
    const QWidget* window = widget->window();
    const Entry* latest = nullptr;
    for (const auto& [publisher, entry] : entries_) {
        if (entry.window == window && (latest == nullptr || entry.order > latest->order))
            latest = &entry;
    }
    return latest == nullptr ? FocusedValues{} : latest->values;
}

} // namespace qv
