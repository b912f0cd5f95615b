/*
 * Paints the head's body from two cached layers, the covering and then the faceplate, with three
 * outlines stroked over them. setSkin keeps the outgoing skin and restarts a fade from 0 to 1;
 * while that skin is held, a paint draws it first and the new one over it, and the fade's settling
 * drops it. The outline's corner is animated apart from the finishes, so the line around the head
 * can lie between two radii while each finish is clipped to its own.
 */
#include "Amp/Skin/AmpSkinPanel.h"

#include "Amp/Skin/AmpSkinCabinet.h"
#include "Amp/Skin/AmpSkinFaceplate.h"
#include "Amp/Skin/SkinLayerCache.h"
#include "Amp/Skin/SkinPaint.h"

#include "QuorvalenDesign/AnimatedValue.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"

#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

using SkinPaint::rounded;

// A new skin cross-fades its finishes and its outline's corner along one curve.
const Motion skinChange{Motion::Kind::easeInOut, 0.35};

} // namespace

AmpSkinPanel::AmpSkinPanel(AmpSkin skin, QWidget* parent)
    : QWidget(parent), skin_(std::move(skin)), fade_(std::make_unique<AnimatedValue>(this, 1.0)),
      outlineCorner_(std::make_unique<AnimatedValue>(this, skin_.cabinetCorner))
{
    brandHardware(*this);
    // 14 + 20 = 34 points a side, so a layout set on the panel keeps its controls inside the
    // faceplate.
    const int inset = coveringInset + contentInset;
    setContentsMargins(inset, inset, inset, inset);
    fade_->onSettled([this] { previous_.reset(); });
}

AmpSkinPanel::~AmpSkinPanel() = default;

void AmpSkinPanel::setSkin(const AmpSkin& skin)
{
    // Skins are told apart by name alone, as they are in the layer cache's keys.
    if (skin.name == skin_.name)
        return;
    // The outgoing skin has to be saved before skin_ is overwritten.
    previous_ = skin_;
    skin_ = skin;
    fade_->setImmediately(0);
    fade_->animateTo(1, skinChange);
    outlineCorner_->animateTo(skin_.cabinetCorner, skinChange);
    update();
}

double AmpSkinPanel::outlineCorner() const
{
    return outlineCorner_->value();
}

void AmpSkinPanel::paintFinishes(QPainter& painter, const AmpSkin& skin, double opacity) const
{
    const QRectF whole = rect();
    const QRectF plate = whole.adjusted(coveringInset, coveringInset, -coveringInset, -coveringInset);
    const double ratio = devicePixelRatioF();
    const QString name = QString::fromStdString(skin.name);
    const QColor well = BrandColor::well().color(this);
    painter.setOpacity(opacity);
    painter.save();
    painter.setClipPath(rounded(whole, skin.cabinetCorner));
    // The opacity is applied while the layer is copied, so one cached pixmap serves every step of
    // the fade.
    painter.drawPixmap(
        whole.topLeft(),
        SkinLayerCache::layer(QStringLiteral("covering:") + name, size(), ratio,
                              [&](QPainter& p) { paintAmpSkinCabinet(p, size(), skin.cabinet, well); }));
    // Replaces the covering's clip instead of narrowing it.
    painter.setClipPath(rounded(plate, 6));
    painter.drawPixmap(
        plate.topLeft(),
        SkinLayerCache::layer(QStringLiteral("faceplate:") + name, plate.size().toSize(), ratio,
                              [&](QPainter& p) { paintAmpSkinFaceplate(p, plate.size(), skin.faceplate); }));
    painter.restore();
    // The opacity was set before save, so restore leaves it in place; without this reset the
    // outlines would fade too.
    painter.setOpacity(1);
}

void AmpSkinPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At a fade of 0.25 the old skin is drawn at 0.75 and the new one over it at 0.25.
    if (previous_)
        paintFinishes(painter, *previous_, 1 - fade_->value());
    paintFinishes(painter, skin_, previous_ ? fade_->value() : 1);

    const QRectF plate =
        QRectF(rect()).adjusted(coveringInset, coveringInset, -coveringInset, -coveringInset);
    painter.strokePath(rounded(plate.adjusted(0.5, 0.5, -0.5, -0.5), 6),
                       QPen(SkinPaint::at(Qt::black, 0.6), 1));
    // The edge line covers the plate's outermost point; this 2 point pen, centred 2 points in,
    // covers the next two.
    const QRectF bevel = plate.adjusted(2, 2, -2, -2);
    const QLinearGradient light =
        SkinPaint::linear(bevel.topLeft(), bevel.bottomLeft(),
                          {SkinPaint::at(Qt::white, 0.1), Qt::transparent, SkinPaint::at(Qt::black, 0.4)});
    painter.strokePath(rounded(bevel, 5), QPen(QBrush(light), 2));
    // The head's outline, in the scheme's text colour.
    painter.strokePath(rounded(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), outlineCorner_->value()),
                       QPen(SkinPaint::at(BrandColor::text().color(this), 0.3), 1));
}

} // namespace qv
