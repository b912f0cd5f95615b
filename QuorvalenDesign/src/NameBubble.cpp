/*
 * Shows a short text in a capsule that floats above an owner widget and fades in and out.
 * present() moves the bubble into the owner's window, places it and starts the fade; paintEvent()
 * draws at the current opacity and hides the widget once a fade-out has reached zero.
 */
#include "QuorvalenDesign/NameBubble.h"

#include "Painting.h"
#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/AnimatedValue.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace qv {

NameBubble::NameBubble(QWidget* parent) : QWidget(parent), opacity_(std::make_unique<AnimatedValue>(this, 0))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Its owner speaks for it.
    markAsDecorative(*this);
    hide();
}

NameBubble::~NameBubble() = default;

void NameBubble::setText(const QString& text)
{
    text_ = text;
    resize(sizeHint());
    update();
}

QSize NameBubble::sizeHint() const
{
    const QFontMetricsF metrics(BrandType::textFont(BrandType::caption()));
    // Leaves 8 at each side and 3 above and below; rounding up keeps the text from being cut.
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text_) + 16)),
            static_cast<int>(std::ceil(metrics.height() + 6))};
}

void NameBubble::present(bool shown, QWidget& owner, double lift)
{
    presented_ = shown;
    // The bubble floats above its owner, outside the owner's bounds: it lives in
    // the owner's window.
    if (parentWidget() != owner.window() && &owner != owner.window()) {
        setParent(owner.window());
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    resize(sizeHint());
    // mapTo() needs an ancestor of the owner, so this has to follow the change of parent. The same
    // goes for show(), since setParent() hides a widget.
    const QPoint ownerTop = owner.mapTo(parentWidget(), QPoint(0, 0));
    move(ownerTop.x() + (owner.width() - width()) / 2, ownerTop.y() - static_cast<int>(std::lround(lift)));
    if (shown) {
        show();
        raise();
    }
    opacity_->animateTo(shown ? 1 : 0, BrandMotion::easeOutFast);
    // A bubble that is already transparent has no fade left to end in a paint, so it is hidden
    // here.
    if (!shown && opacity_->value() <= 0) {
        hide();
    }
}

void NameBubble::paintEvent(QPaintEvent*)
{
    // The second test keeps a bubble whose fade-in still stands at zero from hiding itself.
    if (opacity_->value() <= 0 && !presented_) {
        hide();
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity_->value());
    const QRectF capsule(rect());
    paintRoundedFrame(p, capsule, capsule.height() / 2, BrandColor::surface().color(this),
                      BrandColor::line().color(this), 1, CornerStyle::continuous);
    p.setFont(BrandType::textFont(BrandType::caption()));
    p.setPen(BrandColor::text().color(this));
    p.drawText(capsule, Qt::AlignCenter, text_);
}

} // namespace qv
