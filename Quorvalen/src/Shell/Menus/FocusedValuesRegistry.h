#pragma once

#include "Shell/Menus/FocusedValues.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <map>

namespace qv {

// What each top-level window publishes for the menu bar. A window publishes again
// whenever its values change and withdraws them when it goes; values of a deleted
// window are forgotten.
// [main thread]
class FocusedValuesRegistry : public QObject {
    Q_OBJECT

public:
    static FocusedValuesRegistry& shared();

    // `widget` may be any widget of the window: its top-level window is the key.
    void publish(QWidget* widget, FocusedValues values);
    void withdraw(QWidget* widget);
    FocusedValues valuesFor(const QWidget* widget) const;

signals:
    void changed();

private:
    std::map<const QWidget*, FocusedValues> values_;
};

} // namespace qv
