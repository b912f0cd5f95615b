#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace qv {

// Repaints `mark` whenever the application's icon changes. Qt tells only the top-level
// windows and their direct children, so the watcher listens at the mark's window, and
// follows the mark to another window. [main thread]
class AppIconRepaint final : public QObject {
public:
    explicit AppIconRepaint(QWidget& mark);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow();

    QWidget& mark_;
    QPointer<QWidget> window_;
};

} // namespace qv
