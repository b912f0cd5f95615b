/*
 * Draws and runs a round toggle whose look depends on three flags: on, partial and lit. A click
 * flips the on flag, reports it through onChange_ and isOnChanged, and shows the name in a bubble
 * for a moment; setState() changes the flags from outside without reporting back. Both paths end
 * in stateChanged(), which remembers the inactive look and starts the fade that paintEvent() draws
 * from activeLook_.
 */
#include "QuorvalenDesign/BackingIconControls.h"

#include "Painting.h"
#include "QuorvalenDesign/AccessibleValueText.h"
#include "QuorvalenDesign/AnimatedValue.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/DesignText.h"
#include "QuorvalenDesign/NameBubble.h"
#include "QuorvalenDesign/TemplateImage.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>

namespace qv {

namespace {

constexpr double bubbleLift = 26;
constexpr int bubbleMilliseconds = 1400;

} // namespace

// isActive() runs inside the initializer list, and members are initialised in the order of their
// declaration, so the flags it reads must be declared before activeLook_.
BackingIconToggle::BackingIconToggle(std::string icon, const QString& name, bool isOn, bool partial, bool lit,
                                     QWidget* parent)
    : QAbstractButton(parent), icon_(std::move(icon)), isOn_(isOn), partial_(partial), lit_(lit),
      activeLook_(std::make_unique<AnimatedValue>(this, isActive() ? 1 : 0)), bubble_(new NameBubble(this))
{
    setFixedSize(30, 30);
    setToolTip(name);
    setAccessibleName(name);
    bubble_->setText(name);
    // The fade already stands at its target here, so this call records the inactive look without
    // starting an animation.
    stateChanged();
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The flag is flipped and announced before the callback and the signal, so that handlers
        // meet the finished state and may call setState() themselves.
        isOn_ = !isOn_;
        announceChecked();
        stateChanged();
        if (onChange_) {
            onChange_(isOn_);
        }
        emit isOnChanged(isOn_);
        bubble_->present(true, *this, bubbleLift);
        // Each click hides the bubble 1.4 s later; earlier clicks are not cancelled.
        QTimer::singleShot(bubbleMilliseconds, bubble_,
                           [this] { bubble_->present(false, *this, bubbleLift); });
    });
}

BackingIconToggle::~BackingIconToggle()
{
    // Deleting the bubble also drops the pending hide calls, which have it as their context but
    // use this toggle.
    delete bubble_.data();
}

void BackingIconToggle::setState(bool isOn, bool partial, bool lit)
{
    const QString before = accessibleValue();
    const bool flips = isOn != isOn_;
    isOn_ = isOn;
    partial_ = partial;
    lit_ = lit;
    // The checked state is announced only on a real flip; a change of partial or lit alone shows
    // in the spoken value.
    if (flips) {
        announceChecked();
    }
    AccessibleValueText::announceChange(this, before, accessibleValue());
    stateChanged();
}

void BackingIconToggle::announceChecked()
{
    // The event names the flag that changed, not its new value, so checked is set here for
    // switching off as well.
    QAccessible::State checked;
    checked.checked = true;
    QAccessibleStateChangeEvent change(this, checked);
    QAccessible::updateAccessibility(&change);
}

void BackingIconToggle::takeOver(const BackingIconToggle& fresh)
{
    icon_ = fresh.icon_;
    onChange_ = fresh.onChange_;
    setToolTip(fresh.toolTip());
    setAccessibleName(fresh.accessibleName());
    bubble_->setText(fresh.bubble_->text());
    // Comes last, so that the change is announced under the new name.
    setState(fresh.isOn_, fresh.partial_, fresh.lit_);
}

bool BackingIconToggle::event(QEvent* event)
{
    // A shown bubble floats in the window over the toggle: when the toggle moves, or is
    // shown in another place, the bubble goes with it once the layout has placed it.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Move || type == QEvent::Show) && bubble_ && bubble_->isPresented()) {
        QTimer::singleShot(0, this, [this] {
            if (bubble_ && bubble_->isPresented() && isVisible()) {
                bubble_->present(true, *this, bubbleLift);
            }
        });
    }
    return QAbstractButton::event(event);
}

void BackingIconToggle::stateChanged()
{
    // The inactive look is recorded only while inactive. When the toggle becomes active, its
    // earlier half tint thus stays underneath and fades out instead of vanishing at once.
    if (!isActive()) {
        restHalf_ = isHalf();
        restHalfOnTop_ = isOn_;
    }
    activeLook_->animateTo(isActive() ? 1 : 0, BrandMotion::easeOutFast);
    update();
}

double BackingIconToggle::activeLook() const
{
    return activeLook_->value();
}

QString BackingIconToggle::accessibleValue() const
{
    if (isOn_) {
        const QString enabled = DesignText::text("a11y.enabled");
        return partial_ ? enabled + ", " + DesignText::text("backing.bySection") : enabled;
    }
    // While off, lit outranks partial, so a toggle with both is spoken as playing.
    if (lit_) {
        return DesignText::text("a11y.playingNow");
    }
    return DesignText::text(partial_ ? "backing.bySection" : "a11y.disabled");
}

bool BackingIconToggle::hitButton(const QPoint& pos) const
{
    const QPointF d = QPointF(pos) - QRectF(rect()).center();
    // Only the disc takes clicks: the point (2, 2) is about 18.4 from the centre and falls outside
    // the radius of 15.
    return std::hypot(d.x(), d.y()) <= 15;
}

void BackingIconToggle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    QPainterPath disc;
    disc.addEllipse(frame);
    // The active look fades over the inactive one (half-tinted or plain).
    const double active = activeLook_->value();
    const QColor accent = BrandColor::accent().color(this);
    if (restHalf_) {
        p.save();
        // Clips the disc to its upper 15 pixels if the toggle was on, otherwise to its lower 15.
        p.setClipRect(
            QRectF(frame.left(), restHalfOnTop_ ? frame.top() : frame.bottom() - 15, frame.width(), 15));
        p.fillPath(disc, BrandColor::accent().color(this, 0.22 * (1 - active)));
        p.restore();
    }
    if (active > 0) {
        p.fillPath(disc, BrandColor::accent().color(this, 0.14 * active));
    }
    const QColor iconRest = restHalf_ ? accent : BrandColor::textTertiary().color(this);
    const QColor ringRest = restHalf_ ? accent : BrandColor::text().color(this, 0.3);
    const QRectF icon(frame.center().x() - 8.5, frame.center().y() - 8.5, 17, 17);
    TemplateImage::paint(p, icon_, icon, mixColor(iconRest, accent, active));
    p.setPen(QPen(mixColor(ringRest, accent, active), 1));
    p.setBrush(Qt::NoBrush);
    // The half pixel inset keeps the one pixel ring inside the widget.
    p.drawEllipse(frame.adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace qv
