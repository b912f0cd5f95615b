#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QMenu;

namespace qv {

// One entry of a tool menu: an action with its check mark, a section header or a separator.
struct ToolMenuItem {
    enum class Kind { action, section, separator };
    Kind kind = Kind::action;
    QString title;
    bool checked = false;
    std::function<void()> perform;

    static ToolMenuItem action(QString title, bool checked, std::function<void()> perform)
    {
        return {Kind::action, std::move(title), checked, std::move(perform)};
    }
    static ToolMenuItem section(QString title) { return {Kind::section, std::move(title), false, {}}; }
    static ToolMenuItem separator() { return {Kind::separator, {}, false, {}}; }
};

// A small circled ellipsis of a tool bar or panel header that opens its menu at the
// pointer. The items are asked for each time the menu opens, so it always shows the
// present states; every entry stays enabled. [main thread]
class ToolMenuButton : public QAbstractButton {
    Q_OBJECT

public:
    using Items = std::function<std::vector<ToolMenuItem>()>;

    // `help` is the tooltip and the spoken label.
    ToolMenuButton(const QString& help, Items items, QWidget* parent = nullptr);

    // The menu of `items` as it opens (owned by `parent`).
    static QMenu* buildMenu(const std::vector<ToolMenuItem>& items, QWidget* parent);
    // Opens the menu at the pointer; the one open last, while it is open.
    void openMenu();
    QMenu* menu() const;

    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Items items_;
    QPointer<QMenu> menu_;
    bool hovered_ = false;
};

} // namespace qv
