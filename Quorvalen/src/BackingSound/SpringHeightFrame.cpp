/*
 * Animates a height by letting the layout ask for it again and again. The spring only supplies a
 * progress value; each step calls updateGeometry, the layout then reads the size hints, and
 * heightForWidth blends the remembered starting height with the content's height. The resize that
 * follows places the content again.
 */
#include "BackingSound/SpringHeightFrame.h"

#include "QuorvalenDesign/BrandMotion.h"

#include <QEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace qv {

SpringHeightFrame::SpringHeightFrame(QWidget* parent) : QWidget(parent), spring_(new QVariantAnimation(this))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Progress runs from 0 to 1 instead of between two heights, so the target is measured afresh
    // at each step and a change of width during the move is followed.
    spring_->setStartValue(0.0);
    spring_->setEndValue(1.0);
    spring_->setDuration(BrandMotion::springMedium.durationMs());
    spring_->setEasingCurve(BrandMotion::springMedium.easing());
    connect(spring_, &QVariantAnimation::valueChanged, this, [this] { updateGeometry(); });
    // By now isMoving is false, so this last request yields the exact target height.
    connect(spring_, &QVariantAnimation::finished, this, [this] {
        updateGeometry();
        placeContent();
    });
}

bool SpringHeightFrame::isMoving() const
{
    return spring_->state() == QAbstractAnimation::Running;
}

void SpringHeightFrame::setContent(QWidget* content, bool animated)
{
    // Read before anything changes: a replacement during a move starts from the height reached so
    // far, and the first content starts from 0.
    fromHeight_ = content_ != nullptr ? height() : 0;
    spring_->stop();
    // The old content goes first, so `content` must be non-null and not the widget already held.
    delete content_;
    content_ = content;
    content_->setParent(this);
    content_->show();
    if (animated && BrandMotion::animationsEnabled() && isVisible())
        spring_->start();
    placeContent();
    updateGeometry();
}

void SpringHeightFrame::setFillsHeight(bool fills)
{
    fillsHeight_ = fills;
    QSizePolicy policy = sizePolicy();
    // Must agree with hasHeightForWidth, which reads the same flag.
    policy.setHeightForWidth(!fills);
    setSizePolicy(policy);
    placeContent();
    updateGeometry();
}

int SpringHeightFrame::contentHeight(int width) const
{
    if (content_ == nullptr)
        return 0;
    const int natural =
        content_->hasHeightForWidth() ? content_->heightForWidth(width) : content_->sizeHint().height();
    return std::max(natural, content_->minimumSizeHint().height());
}

int SpringHeightFrame::heightForWidth(int width) const
{
    const int target = contentHeight(width);
    if (!isMoving())
        return target;
    // The spring overshoots: the frame may stand a little past the new height before it
    // settles, never below nothing.
    const double progress = spring_->currentValue().toDouble();
    // From 100 to 200, a progress of 1.05 gives 205; from 100 to 0 it gives -5, held at 0.
    return std::max(0, static_cast<int>(std::lround(fromHeight_ + (target - fromHeight_) * progress)));
}

QSize SpringHeightFrame::sizeHint() const
{
    // Before its first layout the frame has no width of its own: the content's ideal one serves.
    const int ideal = content_ != nullptr ? content_->sizeHint().width() : 0;
    return {ideal, heightForWidth(width() > 0 ? width() : ideal)};
}

QSize SpringHeightFrame::minimumSizeHint() const
{
    const int narrowest = content_ != nullptr ? content_->minimumSizeHint().width() : 0;
    // Unless filling, the minimum equals the hint, so a layout has no leave to squeeze the frame
    // below its current height.
    const int lowest =
        fillsHeight_ && content_ != nullptr ? content_->minimumSizeHint().height() : sizeHint().height();
    return {narrowest, lowest};
}

bool SpringHeightFrame::event(QEvent* event)
{
    // The content's own layout asking again moves the frame's height with it.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeContent();
    }
    return QWidget::event(event);
}

void SpringHeightFrame::resizeEvent(QResizeEvent*)
{
    placeContent();
}

void SpringHeightFrame::placeContent()
{
    // With the frame at 100 and content needing 200, the content gets 200 and its lower half is
    // clipped; a frame taller than its content stretches it.
    if (content_ != nullptr)
        content_->setGeometry(0, 0, width(),
                              fillsHeight_ ? height() : std::max(height(), contentHeight(width())));
}

} // namespace qv
