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
    QImage rendered = stompbox.render(2);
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
