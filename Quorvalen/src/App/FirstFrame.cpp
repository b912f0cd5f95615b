#include "App/FirstFrame.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace qv {

namespace {

// Waits for the window's first exposure: handling it paints the widgets and puts the frame
// on screen, so a job posted from it runs once the frame is there.
class FirstExposure : public QObject {
public:
    FirstExposure(QWindow* window, QObject* context, std::function<void()> then)
        : QObject(window), context_(context), then_(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose || !static_cast<QWindow*>(watched)->isExposed() || !then_)
            return false;
        if (context_)
            QTimer::singleShot(0, context_, std::move(then_));
        then_ = nullptr;
        deleteLater();
        return false;
    }

private:
    QPointer<QObject> context_;
    std::function<void()> then_;
};

} // namespace

void afterFirstFrame(QWidget* window, QObject* context, std::function<void()> then)
{
    QWindow* handle = window != nullptr && window->isVisible() ? window->windowHandle() : nullptr;
    if (handle == nullptr || handle->isExposed()) {
        QTimer::singleShot(0, context, std::move(then));
        return;
    }
    new FirstExposure(handle, context, std::move(then));
}

} // namespace qv
