/*
 * Runs the round button's press, its fading light and its popover. A press either opens or closes
 * the explanation, when there is a reason, or is recorded in the flashes, lights the button and
 * emits drawn. The light is held, then faded by a timer and an animated value. A button built anew
 * works out from the recorded press how far that fade has come and carries on from there.
 */
#include "BackingSound/DrumDrawButton.h"

#include "BackingSound/DrawFlashes.h"

#include "QuorvalenDesign/PopupPlace.h"

#include "QuorvalenDesign/AnimatedValue.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/TemplateImage.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace qv {

namespace {

// The light stays full for 150 ms, then fades for 600 ms. The fade's length is written twice, in
// seconds for the motion and in milliseconds for the comparison, and both must change together.
constexpr qint64 drawFadeDelayMs = 150;
constexpr Motion drawFade{Motion::Kind::easeOut, 0.6};
constexpr qint64 drawFadeMs = 600;

} // namespace

DrumDrawButton::DrumDrawButton(std::optional<QString> unavailable, const QString& help, QWidget* parent)
    : QAbstractButton(parent), unavailable_(std::move(unavailable)), help_(help),
      light_(std::make_unique<AnimatedValue>(this, 0)), fadeDelay_(new QTimer(this))
{
    // One pending fade: a press during another press's delay holds the light its own delay.
    fadeDelay_->setSingleShot(true);
    connect(fadeDelay_, &QTimer::timeout, this, [this] { light_->animateTo(0, drawFade); });
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(help);
    setToolTip(unavailable_.value_or(help));
    connect(this, &QAbstractButton::clicked, this, &DrumDrawButton::pressed);
}

// popover_ is null again once a closed popover has been deleted, and deleting null does nothing.
DrumDrawButton::~DrumDrawButton()
{
    delete popover_.data();
}

double DrumDrawButton::light() const
{
    return light_->value();
}

void DrumDrawButton::pressed()
{
    if (unavailable_) {
        toggleExplanation();
        return;
    }
    // The press is recorded before the signal, because a listener may rebuild the panel: the new
    // button then finds the press already stored.
    if (flashes_ != nullptr)
        flashes_->pressed(help_);
    flash(0);
    emit drawn();
}

void DrumDrawButton::keepFlashIn(DrawFlashes& flashes)
{
    flashes_ = &flashes;
    // After 150 + 600 = 750 ms the fade is over, so an older press leaves the button dark.
    const std::optional<qint64> since = flashes.sincePress(help_);
    if (!unavailable_ && since && *since < drawFadeDelayMs + drawFadeMs)
        flash(*since);
}

// Examples: at 100 ms the light is full and the timer waits 50 ms more; at 450 ms, 0.3 s of the
// fade is gone, so the light starts where the curve stands then and takes the remaining 0.3 s to
// reach 0.
void DrumDrawButton::flash(qint64 sincePress)
{
    if (sincePress < drawFadeDelayMs) {
        light_->setImmediately(1);
        fadeDelay_->start(static_cast<int>(drawFadeDelayMs - sincePress));
        return;
    }
    // A timer still pending would start a second, full-length fade over this one.
    fadeDelay_->stop();
    const double faded = static_cast<double>(sincePress - drawFadeDelayMs) / 1000.0;
    light_->setImmediately(1 - drawFade.valueAt(faded));
    light_->animateTo(0, Motion{Motion::Kind::easeOut, drawFade.seconds - faded});
}

void DrumDrawButton::toggleExplanation()
{
    if (popover_ != nullptr) {
        popover_->close();
        return;
    }
    auto* frame = new QFrame(this, Qt::Popup);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(12, 12, 12, 12);
    auto* reason = new QLabel(unavailable_.value_or(QString()), frame);
    reason->setFont(BrandType::font(BrandType::control()));
    reason->setStyleSheet(
        QStringLiteral("color: %1").arg(BrandColor::text().color(this).name(QColor::HexArgb)));
    reason->setWordWrap(true);
    column->addWidget(reason);
    frame->setFixedWidth(220);
    // The width is fixed first, so that the wrapped text's height is worked out for 220.
    frame->adjustSize();
    popover_ = frame;
    // Under the button, or over it when the screen ends below; never past the screen's edges.
    const QRect centred((width() - frame->width()) / 2, 0, frame->width(), height());
    // For a button 28 wide, the rectangle starts at (28 - 220) / 2 = -96, in the button's own
    // coordinates.
    frame->move(popupplace::below(*this, centred, frame->size(), 2));
    frame->show();
}

// Only the disc of radius 14 takes presses. The point (2, 2) lies 12 away on both axes: 288
// exceeds 196, so it misses.
bool DrumDrawButton::hitButton(const QPoint& pos) const
{
    const QPointF offset = QPointF(pos) - QRectF(rect()).center();
    return offset.x() * offset.x() + offset.y() * offset.y() <= 14.0 * 14.0;
}

void DrumDrawButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(unavailable_ ? 0.35 : 1.0);
    const double lit = light_->value();
    const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = BrandColor::accent().color(this);
    fill.setAlphaF(static_cast<float>(lit));
    p.setBrush(fill);
    const QColor rest = BrandColor::text().color(this, 0.3);
    const QColor accent = BrandColor::accent().color(this);
    auto mix = [lit](const QColor& a, const QColor& b) {
        return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * lit),
                                static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * lit),
                                static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * lit),
                                static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * lit));
    };
    p.setPen(QPen(mix(rest, accent), 1));
    p.drawEllipse(circle);
    const QRectF icon(circle.center().x() - 8, circle.center().y() - 8, 16, 16);
    TemplateImage::paint(p, "icone-autre-prise", icon,
                         mix(BrandColor::text().color(this), BrandColor::ink().color(this)));
}

} // namespace qv
