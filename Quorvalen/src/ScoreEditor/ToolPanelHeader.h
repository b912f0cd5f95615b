#pragma once

#include "ScoreWidgets/ToolMenuButton.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace qv {

// The header row of a docked or floating tool panel: its title and a menu button whose
// items are made afresh each time the menu opens. [main thread]
class ToolPanelHeader : public QWidget {
    Q_OBJECT

public:
    using Item = ToolMenuItem;
    using Items = std::function<std::vector<Item>()>;

    ToolPanelHeader(const QString& title, const QString& menuHelp, Items items, QWidget* parent = nullptr);

    ToolMenuButton* menuButton() const { return menuButton_; }
    // The items the menu shows now.
    std::vector<Item> items() const { return items_(); }

private:
    Items items_;
    ToolMenuButton* menuButton_ = nullptr;
};

} // namespace qv
