#pragma once

#include "Help/HelpNavigation.h"
#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>
#include <QWidget>

#include <vector>

class QScrollArea;

namespace qv {

// One section of the help window's sidebar: its symbol and title, emphasised when
// it is the section shown.
// [main thread]
class HelpSectionRow : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    HelpSectionRow(HelpSection section, QWidget* parent = nullptr);

    HelpSection section() const { return section_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    QSize sizeHint() const override;

    // A row of the section list, spoken as selected while its page shows.
    QAccessible::Role accessibleRole() const override { return QAccessible::ListItem; }
    bool accessibleSelected() const override { return selected_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
signals:
    // The up or down arrow on the focused row: the section before (-1) or after (+1).
    void stepRequested(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    HelpSection section_;
    bool selected_ = false;
};

// The help window's content: the sidebar of sections and, beside it, the scrolled
// page of the section `navigation` names, following it as it changes. The arrow keys
// move through the sidebar's sections; Escape closes the window.
// [main thread]
class HelpView : public QWidget {
    Q_OBJECT

public:
    static constexpr int sidebarWidth = 200;

    explicit HelpView(HelpNavigation& navigation, QWidget* parent = nullptr);

    const std::vector<HelpSectionRow*>& rows() const { return rows_; }
    QWidget* page() const;

private:
    QWidget* makeSidebar();
    void showSection(HelpSection section);
    void step(int by);

    HelpNavigation& navigation_;
    std::vector<HelpSectionRow*> rows_;
    QScrollArea* detail_ = nullptr;
};

} // namespace qv
