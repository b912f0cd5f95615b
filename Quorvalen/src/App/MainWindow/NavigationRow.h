#pragma once

#include "Shell/Navigation/AppTab.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>

class QLabel;

namespace qv {

class BrandIconCircle;

// One sidebar row: the tab's icon in a circle and its title, 42 points high. The
// selected row has a lit icon and a semibold title; the pointer over another row
// shows a faint rounded backdrop. The selection mark is drawn by the sidebar so
// that it can move from row to row. Spoken as a button, selected on the open tab.
// [main thread]
class NavigationRow : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    static constexpr int rowHeight = 42;
    static constexpr int markColumnWidth = 4;
    static constexpr int padding = 12;
    static constexpr int spacing = 12;
    static constexpr int iconDiameter = 28;

    NavigationRow(AppTab tab, QWidget* parent = nullptr);

    AppTab tab() const { return tab_; }
    void setSelected(bool selected);
    bool isSelected() const { return isChecked(); }

    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return isSelected(); }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

signals:
    void hoverChanged(bool hovered, const QString& topic);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void applyStyle();

    AppTab tab_;
    BrandIconCircle* icon_ = nullptr;
    QLabel* title_ = nullptr;
    bool hovered_ = false;
};

} // namespace qv
