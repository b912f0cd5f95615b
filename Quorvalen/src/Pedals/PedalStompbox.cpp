/*
 * Draws a pedal into an image, shows it through the shared pixmap cache and turns mouse input into
 * knob writes or callbacks. Setters repaint only on a change; paintEvent then looks the picture up
 * by its key and calls render() on a miss. Rendering also yields layout_, the knob and footswitch
 * positions that hit testing reads. Clicks leave isOn_ and isSelected_ alone: they run the
 * callbacks, and those two change only through setOn and setSelected.
 */
#include "Pedals/PedalStompbox.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/ContinuousCorners.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

#include <cmath>
#include <cstring>

namespace qv {
namespace {

// Lowers every channel by 0.07 of full scale where the picture is painted.
void darken(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            // The pixels are premultiplied, so the drop is scaled by alpha: 18 at alpha 255, 9 at
            // 128, 0 where nothing is painted.
            const int drop = int(std::lround(0.07 * alpha));
            line[x] = qRgba(std::max(qRed(line[x]) - drop, 0), std::max(qGreen(line[x]) - drop, 0),
                            std::max(qBlue(line[x]) - drop, 0), alpha);
        }
    }
}

void paintRing(QPainter& painter, const QRectF& body, bool isSelected)
{
    if (!isSelected)
        return; // the ring is there at opacity 0: it takes no space and draws nothing
    QPen ring(QColor::fromRgbF(0.79f, 0.64f, 0.15f, 0.9f), 2);
    ring.setCapStyle(Qt::FlatCap);
    ring.setJoinStyle(Qt::MiterJoin);
    painter.setPen(ring);
    painter.setBrush(Qt::NoBrush);
    // The 2-point pen is centred on this path, 4 outside the body, so the ring reaches 5 points
    // out and fits in the 14-point margin.
    painter.drawPath(continuousRoundedRect(body.adjusted(-4, -4, 4, 4), 18));
}

} // namespace

std::optional<QString> StompboxKey::cacheKey(double scale) const
{
    QString key = QStringLiteral("stompbox/%1/%2/%3/%4/").arg(id).arg(isOn).arg(isSelected).arg(scale);
    for (float value : values) {
        if (std::isnan(value))
            return std::nullopt;
        // The exact bits, not a rounded decimal, so two values that differ slightly never share a
        // picture; 0.5 becomes 3f000000. The comma keeps neighbouring values apart in the key.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        key += QString::number(bits, 16) + QLatin1Char(',');
    }
    return key;
}

PedalStompbox::PedalStompbox(const PedalSpec& spec, QWidget* parent) : QWidget(parent), spec_(spec)
{
    // The bodies are hardware: they resolve the dark appearance in either scheme.
    brandHardware(*this);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(sizeHint());
    values_.resize(spec_.knobs.size());
    for (std::size_t i = 0; i < spec_.knobs.size(); ++i)
        values_[i] = spec_.knobs[i].defaultValue;
    updateAccessibility();
}

QString PedalStompbox::accessibilityLabel(const PedalDesign& design)
{
    return capitalizedTitle(design.title) + QStringLiteral(", ") + design.nickname;
}

void PedalStompbox::setValues(std::vector<float> values)
{
    // The list holds one value per knob in the order of spec_.knobs, since the mouse handlers
    // index both with the same number. A NaN never compares equal, so such a list repaints every
    // time.
    if (values == values_)
        return;
    values_ = std::move(values);
    update();
}

void PedalStompbox::reloadValues()
{
    setValues(currentValues(spec_.knobs));
}

void PedalStompbox::setOn(bool isOn)
{
    if (isOn == isOn_)
        return;
    isOn_ = isOn;
    updateAccessibility();
    update();
}

void PedalStompbox::setSelected(bool isSelected)
{
    if (isSelected == isSelected_)
        return;
    isSelected_ = isSelected;
    update();
}

QRectF PedalStompbox::bodyRect() const
{
    return QRectF(QPointF(margin, margin), bodySize(spec_.design));
}

QSize PedalStompbox::sizeHint() const
{
    const QSizeF body = bodySize(spec_.design);
    return QSize(int(body.width()) + 2 * margin, int(body.height()) + 2 * margin);
}

const StompLayout& PedalStompbox::layout() const
{
    if (!layout_)
        render(1);
    return *layout_;
}

QImage PedalStompbox::render(double scale) const
{
    // Rounded up so that a fractional scale cuts nothing off: 129 points at 1.5 give 194 pixels.
    const QSize pixels(int(std::ceil(width() * scale)), int(std::ceil(height() * scale)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        painter.translate(bodyRect().topLeft());
        layout_ = paintBody(painter, spec_, values_, isOn_);
        painter.translate(-bodyRect().topLeft());
        paintRing(painter, bodyRect(), isSelected_);
    }
    // The painter has ended with its block, so the pixels can be written directly; the ring is
    // already there and darkens with the body.
    if (!isOn_)
        darken(image);
    // Set last: a painter on an image with a ratio scales by it, which would double the scale
    // applied above.
    image.setDevicePixelRatio(scale);
    return image;
}

void PedalStompbox::paintEvent(QPaintEvent*)
{
    const double scale = devicePixelRatioF();
    const std::optional<QString> cacheKey = key().cacheKey(scale);
    QPixmap pixmap;
    // A cached pixmap may come from another widget with the same key, which leaves this one's
    // layout_ empty, so a hit alone is not enough to skip rendering.
    if (!cacheKey || !QPixmapCache::find(*cacheKey, &pixmap) || !layout_) {
        pixmap = QPixmap::fromImage(render(scale));
        if (cacheKey)
            QPixmapCache::insert(*cacheKey, pixmap);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap);
}

std::optional<int> PedalStompbox::knobAt(QPointF position) const
{
    // Spots are relative to the body, so the 14-point margin comes off first: (34, 54) becomes
    // (20, 40).
    const QPointF local = position - bodyRect().topLeft();
    for (const StompKnobSpot& spot : layout().knobs) {
        const QPointF offset = local - spot.center;
        if (std::hypot(offset.x(), offset.y()) <= spot.size / 2)
            return spot.index;
    }
    return std::nullopt;
}

bool PedalStompbox::isControlAt(QPointF position) const
{
    return knobAt(position) || layout().footswitch.translated(bodyRect().topLeft()).contains(position);
}

void PedalStompbox::writeKnob(int index, float value)
{
    const PedalKnob& knob = spec_.knobs[std::size_t(index)];
    knob.set(value);
    // The knob is read back after the write, as it need not hold the value asked for, and the
    // result goes through setValues so that the picture follows.
    std::vector<float> values = values_;
    values[std::size_t(index)] = knob.get();
    setValues(std::move(values));
}

void PedalStompbox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF position = event->position();
    if (const std::optional<int> knob = knobAt(position)) {
        draggedKnob_ = knob;
        dragOriginY_ = position.y();
        return;
    }
    if (layout().footswitch.translated(bodyRect().topLeft()).contains(position)) {
        if (onToggle_)
            onToggle_();
        return;
    }
    if (bodyRect().contains(position) && onSelect_)
        onSelect_();
}

void PedalStompbox::mouseMoveEvent(QMouseEvent* event)
{
    if (!draggedKnob_)
        return;
    const double translation = event->position().y() - dragOriginY_;
    // Less than 1 point of movement still counts as a click; once the drag has begun, smaller
    // distances pass, so the knob can return to where it started.
    if (!drag_.isDragging() && std::abs(translation) < 1)
        return;
    const bool fine = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    const int index = *draggedKnob_;
    if (const std::optional<float> value =
            drag_.changed(spec_.knobs[std::size_t(index)], values_[std::size_t(index)], translation, fine))
        writeKnob(index, *value);
}

void PedalStompbox::mouseReleaseEvent(QMouseEvent*)
{
    // A knob only claims a press that moves it: a plain click on it is a click on the pedal.
    if (draggedKnob_ && !drag_.isDragging() && onSelect_)
        onSelect_();
    // Without ended() the next press would go on from the old running value and skip the 1-point
    // threshold.
    draggedKnob_.reset();
    drag_.ended();
}

void PedalStompbox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (const std::optional<int> knob = knobAt(event->position())) {
        writeKnob(*knob, spec_.knobs[std::size_t(*knob)].defaultValue);
        return;
    }
    // The second press of a quick pair arrives only here: off the knobs it is a press like the
    // first, so two quick clicks on the footswitch switch the pedal twice.
    mousePressEvent(event);
}

QString PedalStompbox::toggleActionName() const
{
    return localizedFormat("a11y.pedal.toggle.label", {capitalizedTitle(spec_.design.title).toStdString()});
}

QString PedalStompbox::accessibleValue() const
{
    return localized(isOn_ ? "a11y.enabled" : "a11y.disabled");
}

void PedalStompbox::activate()
{
    if (onSelect_)
        onSelect_();
}

void PedalStompbox::toggle()
{
    if (onToggle_)
        onToggle_();
}

void PedalStompbox::updateAccessibility()
{
    setAccessibleName(accessibilityLabel(spec_.design));
    setAccessibleDescription(localized("a11y.pedalwindow.pedal.hint"));
}

} // namespace qv
