#pragma once

#include "Shell/Menus/FocusedValues.h"

#include <QObject>
#include <QWidget>

#include <cstdint>
#include <map>

namespace qv {

// What each top-level window publishes for the menu bar. A window may hold several
// publishers (the main window's tabs): each publishes again whenever its values change
// and withdraws only its own values when it goes, so the window shows those of the
// publisher heard last that has not withdrawn. Values of a deleted publisher are forgotten.
// [main thread]
class FocusedValuesRegistry : public QObject {
    Q_OBJECT

public:
    static FocusedValuesRegistry& shared();

    // `widget` may be any widget of the window: its top-level window is where the values show.
    void publish(QWidget* widget, FocusedValues values);
    void withdraw(QWidget* widget);
    FocusedValues valuesFor(const QWidget* widget) const;

signals:
    void changed();

private:
    struct Entry {
        const QWidget* window = nullptr;
        std::uint64_t order = 0;
        FocusedValues values;
    };

    void forget(const QWidget* publisher);

    std::map<const QWidget*, Entry> entries_; // by publisher
    std::uint64_t published_ = 0;
};

} // namespace qv
