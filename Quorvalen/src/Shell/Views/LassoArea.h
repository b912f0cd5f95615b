#pragma once

#include "Shell/Views/LassoSelection.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <functional>

namespace qv {

// Draws the lasso's rectangle over the items, taking no clicks. [main thread]
class LassoBand : public QWidget {
public:
    explicit LassoBand(QWidget* parent);
    void setRect(const std::optional<QRectF>& rect);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QRectF> rect_;
};

// Rubber-band selection on a widget whose children are the items: a drag that starts on
// the widget's empty space selects the items it touches. [main thread]
template <typename Id> class LassoArea : public QObject {
public:
    struct Owner {
        // Each item's id and frame in the area's coordinates, in item order.
        std::function<LassoFrames()> frames;
        std::function<std::set<Id>()> selection;
        std::function<std::optional<Id>()> anchor;
        std::function<void(std::set<Id>, std::optional<Id>)> select;
    };

    LassoArea(QWidget* area, Owner owner) : QObject(area), area_(area), owner_(std::move(owner))
    {
        band_ = new LassoBand(area);
        area->installEventFilter(this);
    }

    const LassoSelection<Id>& lasso() const { return lasso_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != area_)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            start_ = static_cast<QMouseEvent*>(event)->position();
            break;
        case QEvent::MouseMove:
            if (start_ && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton))
                dragTo(*static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            start_.reset();
            lasso_.end();
            band_->setRect(std::nullopt);
            break;
        case QEvent::Resize:
            band_->setGeometry(area_->rect());
            break;
        default:
            break;
        }
        return false;
    }

private:
    void dragTo(const QMouseEvent& move)
    {
        // The keys held when the pointer has first moved far enough decide whether the drag
        // adds to the selection; the lasso reads them only then.
        const bool adding = (move.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != 0;
        const auto outcome = lasso_.drag(*start_, move.position(), adding, owner_.frames(),
                                         owner_.selection(), owner_.anchor());
        if (!outcome)
            return;
        band_->setGeometry(area_->rect());
        band_->raise();
        band_->setRect(lasso_.rect());
        owner_.select(outcome->selection, outcome->anchor);
    }

    QWidget* area_;
    Owner owner_;
    LassoBand* band_ = nullptr;
    LassoSelection<Id> lasso_;
    std::optional<QPointF> start_;
};

} // namespace qv
