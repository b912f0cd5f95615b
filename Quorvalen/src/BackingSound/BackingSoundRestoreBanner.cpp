/*
 * Shows a capsule with a message and a restore button for as long as the session's sound
 * replacement holds a sound, and hides it once that sound is gone. The replacement's change signal
 * leads to refresh(), which compares the wanted state with the shown one and acts only on a
 * difference. A banner made with overPage() slides between a resting place near the page's bottom
 * and a hidden one just below it, fading by its position; one made through the constructor alone
 * is simply shown or hidden. The slide, the page's resize events and the drop shadow that carries
 * the opacity all share the leaving flag and settle(), which ends each movement.
 */
#include "BackingSound/BackingSoundRestoreBanner.h"

#include "Accessibility/Announcer.h"
#include "Backing/SoundReplacement.h"
#include "BackingSound/SoundPanelParts.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

#include <algorithm>

namespace qv {

namespace {

constexpr int restoreBottomGap = 20;

// The banner's shadow, drawn with the banner at the opacity it has reached while it fades.
class FadingShadow : public QGraphicsDropShadowEffect {
public:
    using QGraphicsDropShadowEffect::QGraphicsDropShadowEffect;

    double opacity() const { return opacity_; }
    void setOpacity(double opacity)
    {
        if (opacity_ == opacity)
            return;
        opacity_ = opacity;
        update();
    }

protected:
    // The effect's source is the whole banner with its children, so scaling the painter's opacity
    // here fades them together with the shadow. A widget holds only one graphics effect, so a
    // separate opacity effect would replace this one. The factor multiplies what the painter
    // already has: 0.5 on a painter at 0.8 draws at 0.4.
    void draw(QPainter* painter) override
    {
        if (opacity_ <= 0)
            return;
        painter->save();
        painter->setOpacity(painter->opacity() * opacity_);
        QGraphicsDropShadowEffect::draw(painter);
        painter->restore();
    }

private:
    double opacity_ = 1;
};

// The undo arrow before the message; the message speaks for it.
class RestoreUndoArrow : public QWidget {
public:
    RestoreUndoArrow()
    {
        setFixedSize(14, 14);
        markAsDecorative(*this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(BrandColor::textSecondary().color(this), 1.6);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        QPainterPath path;
        path.moveTo(3, 5);
        path.lineTo(9, 5);
        path.cubicTo(13, 5, 13, 12, 9, 12);
        path.lineTo(6, 12);
        p.drawPath(path);
        p.drawLine(QPointF(3, 5), QPointF(6, 2));
        p.drawLine(QPointF(3, 5), QPointF(6, 8));
    }
};

} // namespace

BackingSoundRestoreBanner::BackingSoundRestoreBanner(BackingSession& session, QWidget* parent)
    : QWidget(parent), replacement_(SoundReplacement::of(session))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 8, 8);
    row->setSpacing(14);
    row->addWidget(new RestoreUndoArrow);
    row->addWidget(SoundPanelParts::styledLabel(localized("backing.sound.restored"), BrandType::control(),
                                                BrandColor::text()));
    auto* restore = new BrandButton(BrandButtonKind::secondary, localized("backing.sound.restore"));
    restore->setObjectName(QStringLiteral("restore"));
    restore->setToolTip(localized("backing.sound.restore.help"));
    // The click leaves the banner's visibility alone; that changes only through refresh(), when
    // the replacement reports its change.
    connect(restore, &QAbstractButton::clicked, this, [this] { replacement_.restore(); });
    row->addWidget(restore);
    // One element named by the message, holding the message and the button.
    setAccessibleName(localized("backing.sound.restored"));
    markAsGroup(*this);
    auto* shadow = new FadingShadow(this);
    shadow->setColor(QColor(0, 0, 0, 31));
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 3);
    setGraphicsEffect(shadow);
    connect(&replacement_, &SoundReplacement::changed, this, &BackingSoundRestoreBanner::refresh);
    // The first state is set directly, with neither a slide nor an announcement; those belong to
    // later changes.
    setVisible(replacement_.sound().has_value());
}

QSize BackingSoundRestoreBanner::sizeHint() const
{
    return layout()->sizeHint();
}

BackingSoundRestoreBanner* BackingSoundRestoreBanner::overPage(BackingSession& session, QWidget& page)
{
    auto* banner = new BackingSoundRestoreBanner(session, &page);
    banner->page_ = &page;
    banner->slide_ = new QPropertyAnimation(banner, "pos", banner);
    banner->slide_->setDuration(BrandMotion::easeOutFast.durationMs());
    banner->slide_->setEasingCurve(BrandMotion::easeOutFast.easing());
    // The banner fades as it slides: fully drawn where it rests, gone at the page's edge.
    connect(banner->slide_, &QPropertyAnimation::valueChanged, banner, [banner] { banner->followSlide(); });
    connect(banner->slide_, &QPropertyAnimation::finished, banner, [banner] { banner->settle(); });
    page.installEventFilter(banner);
    // A banner that is already showing is put straight at rest, since there is no change to
    // animate.
    if (banner->isVisible()) {
        banner->adjustSize();
        banner->move(banner->restingPosition());
    }
    return banner;
}

// Centred, with the gap below: a 300 by 40 banner on an 800 by 600 page rests at (250, 540). Needs
// page_, so it is valid only for a banner made by overPage().
QPoint BackingSoundRestoreBanner::restingPosition() const
{
    return {(page_->width() - width()) / 2, page_->height() - height() - restoreBottomGap};
}

QPoint BackingSoundRestoreBanner::hiddenPosition() const
{
    return {(page_->width() - width()) / 2, page_->height()};
}

double BackingSoundRestoreBanner::opacity() const
{
    // The cast relies on the effect the constructor installed; setting another kind of effect on
    // the banner would make it invalid here and in the slide code.
    return static_cast<const FadingShadow*>(graphicsEffect())->opacity();
}

// Opacity is the distance left to the hidden place over the whole travel. With a 40 high banner on
// a 600 high page the travel is 600 - 540 = 60, so at y 570 it is 30 / 60 = 0.5.
void BackingSoundRestoreBanner::followSlide()
{
    const double travel = hiddenPosition().y() - restingPosition().y();
    const double left = hiddenPosition().y() - y();
    static_cast<FadingShadow*>(graphicsEffect())
        ->setOpacity(travel > 0 ? std::clamp(left / travel, 0.0, 1.0) : 1.0);
}

// Ends a movement: hides a leaving banner, then puts the opacity back to full so that the next
// showing does not start from a faded value.
void BackingSoundRestoreBanner::settle()
{
    if (leaving_)
        hide();
    static_cast<FadingShadow*>(graphicsEffect())->setOpacity(1);
}

void BackingSoundRestoreBanner::slideTo(const QPoint& end, bool hideAtEnd)
{
    leaving_ = hideAtEnd;
    // Stopping a slide midway does not emit finished, so the old slide cannot settle the banner
    // under the new flag.
    slide_->stop();
    if (!BrandMotion::animationsEnabled()) {
        move(end);
        settle();
        return;
    }
    // Starting from the current position lets a slide turn round midway without a jump.
    slide_->setStartValue(pos());
    slide_->setEndValue(end);
    slide_->start();
    // Matches the opacity to the starting position at once, without waiting for the first value
    // change.
    followSlide();
}

bool BackingSoundRestoreBanner::eventFilter(QObject* watched, QEvent* event)
{
    // An arriving or resting banner jumps to the new resting place, because a running slide would
    // still aim at the old one. It calls settle() itself since the stopped slide will not. A
    // leaving banner keeps its slide, which ends in hiding.
    if (watched == page_ && event->type() == QEvent::Resize && isVisible() && !leaving_) {
        slide_->stop();
        move(restingPosition());
        settle();
    }
    // The page still has to handle its own event.
    return false;
}

void BackingSoundRestoreBanner::refresh()
{
    const bool shown = replacement_.sound().has_value();
    if (page_ == nullptr) {
        if (shown == isVisible())
            return;
        setVisible(shown);
        if (shown) {
            adjustSize();
            Announcer::system().announce(localized("backing.sound.restored"));
        }
        return;
    }
    // A banner on its way out counts as not shown, so a sound that returns during the slide brings
    // it back, while repeated signals without a change announce nothing.
    if (shown == (isVisible() && !leaving_))
        return;
    if (shown) {
        // The size comes first, as both positions are worked out from it. Only a hidden banner is
        // moved to the page's edge; one still leaving turns back from where it is.
        adjustSize();
        if (!isVisible())
            move(hiddenPosition());
        show();
        raise();
        slideTo(restingPosition(), false);
        Announcer::system().announce(localized("backing.sound.restored"));
    } else {
        slideTo(hiddenPosition(), true);
    }
}

void BackingSoundRestoreBanner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset keeps the one pixel outline inside the widget. A height of 40 gives a
    // capsule of 39 and a radius of 19.5, so the ends are fully round.
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = capsule.height() / 2;
    p.setPen(QPen(BrandColor::line().color(this), 1));
    p.setBrush(BrandColor::surface().color(this));
    p.drawPath(continuousRoundedRect(capsule, radius));
}

} // namespace qv
