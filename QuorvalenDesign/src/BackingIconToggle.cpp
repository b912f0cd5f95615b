#include "QuorvalenDesign/BackingIconControls.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/DesignText.h"
#include "QuorvalenDesign/NameBubble.h"
#include "QuorvalenDesign/TemplateImage.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>

namespace qv {

namespace {

constexpr double bubbleLift = 26;
constexpr int bubbleMilliseconds = 1400;

} // namespace

BackingIconToggle::BackingIconToggle(std::string icon, const QString& name, bool isOn, bool partial, bool lit,
                                     QWidget* parent)
    : QAbstractButton(parent), icon_(std::move(icon)), isOn_(isOn), partial_(partial), lit_(lit),
      bubble_(new NameBubble(this))
{
    setFixedSize(30, 30);
    setToolTip(name);
    setAccessibleName(name);
    bubble_->setText(name);
    connect(this, &QAbstractButton::clicked, this, [this] {
        isOn_ = !isOn_;
        update();
        emit isOnChanged(isOn_);
        bubble_->present(true, *this, bubbleLift);
        // Each click hides the bubble 1.4 s later; earlier clicks are not cancelled.
        QTimer::singleShot(bubbleMilliseconds, bubble_,
                           [this] { bubble_->present(false, *this, bubbleLift); });
    });
}

BackingIconToggle::~BackingIconToggle()
{
    delete bubble_.data();
}

void BackingIconToggle::setState(bool isOn, bool partial, bool lit)
{
    isOn_ = isOn;
    partial_ = partial;
    lit_ = lit;
    update();
}

QString BackingIconToggle::accessibleValue() const
{
    if (isOn_) {
        const QString enabled = DesignText::text("a11y.enabled");
        return partial_ ? enabled + ", " + DesignText::text("backing.bySection") : enabled;
    }
    if (lit_) {
        return DesignText::text("a11y.playingNow");
    }
    return DesignText::text(partial_ ? "backing.bySection" : "a11y.disabled");
}

bool BackingIconToggle::hitButton(const QPoint& pos) const
{
    const QPointF d = QPointF(pos) - QRectF(rect()).center();
    return std::hypot(d.x(), d.y()) <= 15;
}

void BackingIconToggle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    QPainterPath disc;
    disc.addEllipse(frame);
    const bool tinted = isActive() || isHalf();
    if (isActive()) {
        p.fillPath(disc, BrandColor::accent().color(this, 0.14));
    } else if (isHalf()) {
        p.save();
        p.setClipRect(QRectF(frame.left(), isOn_ ? frame.top() : frame.bottom() - 15, frame.width(), 15));
        p.fillPath(disc, BrandColor::accent().color(this, 0.22));
        p.restore();
    }
    const QRectF icon(frame.center().x() - 8.5, frame.center().y() - 8.5, 17, 17);
    TemplateImage::paint(p, icon_, icon,
                         tinted ? BrandColor::accent().color(this) : BrandColor::textTertiary().color(this));
    p.setPen(QPen(tinted ? BrandColor::accent().color(this) : BrandColor::text().color(this, 0.3), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(frame.adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace qv
