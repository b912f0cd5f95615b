#include "PedalWindow/PedalAddThumbnail.h"

#include "Pedals/PedalStompbox.h"

#include <QPainter>

#include <map>

namespace qv {

PedalAddThumbnail::PedalAddThumbnail(const PedalSpec& spec, QWidget* parent) : QWidget(parent), spec_(spec)
{
    setFixedSize(sizeHint());
}

const QImage& PedalAddThumbnail::image(const PedalSpec& spec)
{
    static std::map<QString, QImage> cache;
    const auto found = cache.find(spec.id());
    if (found != cache.end())
        return found->second;
    PedalStompbox stompbox(spec);
    stompbox.setValues(currentValues(spec.knobs));
    stompbox.setOn(true);
    // The picture is the stompbox's own frame: the room it keeps around the body for the ring
    // and the shadow would only shrink the pedal in the thumbnail.
    const QRectF body = stompbox.bodyRect();
    QImage rendered = stompbox.render(2).copy(QRect(QPoint(int(body.x() * 2), int(body.y() * 2)),
                                                    QSize(int(body.width() * 2), int(body.height() * 2))));
    rendered.setDevicePixelRatio(2);
    static const QImage none;
    if (rendered.isNull())
        return none;
    return cache.emplace(spec.id(), std::move(rendered)).first->second;
}

void PedalAddThumbnail::paintEvent(QPaintEvent*)
{
    const QImage& picture = image(spec_);
    if (picture.isNull())
        return;
    QSizeF fitted = QSizeF(picture.size());
    fitted.scale(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
}

} // namespace qv
