#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace qv {

// Opens the application's windows by identifier. A single window exists at most
// once: opening it again raises the open one. A window group opens one window per
// value and raises the window already showing that value; a group opened without
// a value always opens a new window. Windows made here are deleted when closed, except a
// single window registered as kept: closing it only hides it, and the next opening shows
// the same window as the user left it. [main thread]
class WindowManager : public QObject {
    Q_OBJECT

public:
    using WindowFactory = std::function<QWidget*()>;
    using GroupFactory = std::function<QWidget*(const std::optional<QUuid>& value)>;
    // Puts a window in place; run at every opening, new window or open one.
    using Placement = std::function<void(QWidget& window)>;
    enum class Closing { deletes, keeps };

    using QObject::QObject;
    ~WindowManager() override;

    void registerWindow(const QString& id, WindowFactory factory, Placement placement = {},
                        Closing closing = Closing::deletes);
    void registerGroup(const QString& id, GroupFactory factory);

    // Shows and raises the single window `id`, making it first if needed; nothing
    // for an unknown id.
    QWidget* openWindow(const QString& id);
    // Shows and raises the window of group `id` for `value`.
    QWidget* openWindow(const QString& id, const std::optional<QUuid>& value);

    // The single window `id` while it exists (open, or closed and kept), if any.
    QWidget* window(const QString& id) const;
    // The open windows of group `id`, oldest first.
    std::vector<QWidget*> groupWindows(const QString& id) const;

    // The identifiers of the single windows and of the window groups that can open, in order.
    std::vector<QString> windowIDs() const;
    std::vector<QString> groupIDs() const;

signals:
    void windowOpened(const QString& id, QWidget* window);

private:
    struct GroupWindow {
        std::optional<QUuid> value;
        QPointer<QWidget> window;
    };

    QWidget* present(const QString& id, QWidget* window);
    void prune(const QString& id) const;

    std::map<QString, WindowFactory> windowFactories_;
    std::map<QString, Placement> placements_;
    std::map<QString, Closing> closings_;
    std::map<QString, GroupFactory> groupFactories_;
    std::map<QString, QPointer<QWidget>> windows_;
    mutable std::map<QString, std::vector<GroupWindow>> groups_;
};

} // namespace qv
