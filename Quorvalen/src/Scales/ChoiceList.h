#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <vector>

namespace qv {

// A row of a menu field's list: the title as music text (accent and semibold when
// selected) and a check mark on the selected row, on a faint accent background.
// Spoken as a button, selected on the selected row. [main thread]
class ChoiceListRow : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    ChoiceListRow(const QString& title, bool isSelected, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return isSelected_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isSelected_;
};

// The list a menu field opens: one row per title, `width` wide on the surface
// colour; a click runs `choose` with the row's index.
QWidget* makeChoiceList(const std::vector<QString>& titles, int selected, int width,
                        const std::function<void(int)>& choose);

} // namespace qv
