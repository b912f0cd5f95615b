/*
 * Refits a panel when its own size or its content's layout changes. The event filter picks the
 * events that matter for the sizing rule, and fit() asks PanelPlacement for a size and applies it.
 */
#include "ScorePickers/PanelSizing.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace qv {

PanelSizing::PanelSizing(QWidget* panel, Rule rule, std::function<QSize()> contentSize, QWidget* content)
    : QObject(panel), panel_(panel), content_(content), rule_(rule), contentSize_(std::move(contentSize))
{
    panel->setMinimumSize(rule_.minimumSize);
    panel->installEventFilter(this);
    if (content_ != nullptr)
        content_->installEventFilter(this);
    fit();
}

void PanelSizing::fit()
{
    // Resizing the panel below can send a Resize event back through eventFilter; the flag stops
    // that from fitting again. The pointer turns null once the panel is destroyed.
    if (panel_ == nullptr || fitting_)
        return;
    const QSize now = panel_->size();
    QSizeF content;
    if (rule_.sizing == PanelPlacement::Sizing::content && contentSize_)
        content = QSizeF(contentSize_());
    const auto fitted = PanelPlacement::fittedSize(rule_.sizing, QSizeF(now), QSizeF(rule_.minimumSize),
                                                   QSizeF(rule_.defaultSize), content);
    fitting_ = true;
    if (rule_.sizing == PanelPlacement::Sizing::content) {
        // Sized by its content alone: the user cannot drag its edges.
        if (fitted && !fitted->isEmpty())
            panel_->setFixedSize(fitted->toSize());
    } else if (fitted) {
        const QSize size(static_cast<int>(std::lround(fitted->width())),
                         static_cast<int>(std::lround(fitted->height())));
        if (size != now)
            panel_->resize(size.expandedTo(rule_.minimumSize));
    }
    fitting_ = false;
}

bool PanelSizing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panel_ && event->type() == QEvent::Resize
        && rule_.sizing == PanelPlacement::Sizing::proportional)
        fit();
    if (watched == content_ && event->type() == QEvent::LayoutRequest
        && rule_.sizing == PanelPlacement::Sizing::content && !refitQueued_) {
        // Once the content has laid itself out again.
        refitQueued_ = true;
        // The flag folds a burst of layout requests into one refit, run from the event loop. With
        // this as context, the call is dropped if the object goes first.
        QTimer::singleShot(0, this, [this] {
            refitQueued_ = false;
            fit();
        });
    }
    // Never consumes an event, so the panel and its content still handle their own.
    return false;
}

} // namespace qv
