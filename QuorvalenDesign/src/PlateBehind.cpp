/*
 * Paints a rounded plate under a widget's own drawing, using an event filter that sees each paint
 * event before the widget does.
 */
#include "QuorvalenDesign/PlateBehind.h"

#include "QuorvalenDesign/RoundedFrame.h"

#include <QEvent>
#include <QObject>
#include <QPainter>
#include <QRectF>

#include <utility>

namespace qv {
namespace {

class PlatePainter : public QObject {
public:
    // The widget is the parent and so deletes the filter, which keeps the reference valid.
    PlatePainter(QWidget& widget, double radius, std::function<QColor()> fill)
        : QObject(&widget), widget_(widget), radius_(radius), fill_(std::move(fill))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &widget_ && event->type() == QEvent::Paint) {
            // This painter ends with the block, before the widget opens its own.
            QPainter painter(&widget_);
            // The fill is asked for at each paint, so a changed colour shows at the next one.
            paintRoundedFrame(painter, QRectF(widget_.rect()), radius_, fill_(), Qt::transparent, 0,
                              CornerStyle::continuous);
        }
        // Letting the event through is what makes the widget draw itself on top.
        return false;
    }

private:
    QWidget& widget_;
    double radius_;
    std::function<QColor()> fill_;
};

} // namespace

void layPlateBehind(QWidget& widget, double radius, std::function<QColor()> fill)
{
    widget.installEventFilter(new PlatePainter(widget, radius, std::move(fill)));
}

} // namespace qv
