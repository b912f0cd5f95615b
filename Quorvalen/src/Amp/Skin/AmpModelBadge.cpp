/*
 * Draws a button made of a skin's nameplate with a chevron to its right. A new model swaps the
 * skin and asks for a new layout, while hover and open state only set targets for two animated
 * values that painting reads. The size hint and the painting both measure the plate with
 * ampSkinNameplateSize, so their margins and gap have to stay in step.
 */
#include "Amp/Skin/AmpModelBadge.h"

#include "Amp/Skin/AmpSkinNameplate.h"
#include "Amp/Skin/SkinLayerCache.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/Symbols.h"

#include <QPainter>

#include <cmath>

namespace qv {

namespace {

constexpr double chevronSize = 10;
constexpr double gap = 10;
// The widest glow of a nameplate, radius 4, fades out within 10 points of its letters.
constexpr int glowRoom = 10;

} // namespace

QString ampModelSpokenName(AmpModel model)
{
    // The era stays empty when no skin matches the display name.
    const auto skin = AmpSkin::forModelName(displayName(model));
    return QString::fromUtf8(displayName(model).data(), static_cast<int>(displayName(model).size())) + ", "
           + QString::fromStdString(skin ? skin->era : std::string());
}

AmpModelBadge::AmpModelBadge(QWidget* parent)
    : QAbstractButton(parent), skin_(AmpSkin::thunder()), hoverScale_(this, 1), chevronTurn_(this, 0)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(localized("a11y.amp.model.label"));
    setAccessibleDescription(localized("a11y.amp.model.hint"));
}

void AmpModelBadge::setModel(AmpModel model, const AmpSkin& skin)
{
    model_ = model;
    skin_ = skin;
    // The plate's size depends on the skin, so the layout has to ask for sizeHint again; a repaint
    // alone would keep the old width.
    updateGeometry();
    update();
}

void AmpModelBadge::setOpen(bool open)
{
    open_ = open;
    chevronTurn_.animateTo(open ? 180 : 0, BrandMotion::springFast);
}

QSize AmpModelBadge::sizeHint() const
{
    // The 2 leaves a point free on each side: a plate 100.3 wide gives ceil(120.3) + 2 = 123.
    const QSizeF plate = ampSkinNameplateSize(skin_);
    return {static_cast<int>(std::ceil(plate.width() + gap + chevronSize)) + 2,
            static_cast<int>(std::ceil(plate.height())) + 2};
}

void AmpModelBadge::enterEvent(QEnterEvent* event)
{
    hoverScale_.animateTo(1.02, BrandMotion::springFast);
    QAbstractButton::enterEvent(event);
}

void AmpModelBadge::leaveEvent(QEvent* event)
{
    hoverScale_.animateTo(1, BrandMotion::springFast);
    QAbstractButton::leaveEvent(event);
}

void AmpModelBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    // Moving the origin to the centre and back makes the button grow evenly on all sides.
    painter.translate(centre);
    painter.scale(hoverScale_.value(), hoverScale_.value());
    painter.translate(-centre);
    const QSizeF plate = ampSkinNameplateSize(skin_);
    const double top = (height() - plate.height()) / 2;
    // The lettering is drawn once per skin and screen, then copied, with room around it
    // for the plates' shadows and glows.
    const QSize extent(static_cast<int>(std::ceil(plate.width())) + 2 * glowRoom,
                       static_cast<int>(std::ceil(plate.height())) + 2 * glowRoom);
    // The plate lies glowRoom inside the pixmap, so starting the pixmap at 1 - glowRoom puts the
    // plate itself at x = 1.
    painter.drawPixmap(
        QPointF(1 - glowRoom, top - glowRoom),
        SkinLayerCache::layer(QStringLiteral("nameplate:") + QString::fromStdString(skin_.name), extent,
                              devicePixelRatioF(), [&](QPainter& p) {
                                  paintAmpSkinNameplate(p, QRectF(QPointF(glowRoom, glowRoom), plate), skin_);
                              }));
    const QPointF chevron(1 + plate.width() + gap + chevronSize / 2, height() / 2.0);
    // The rotation turns about the chevron's middle; a plate 100 wide puts that at 1 + 100 + 10 +
    // 5 = 116.
    painter.translate(chevron);
    painter.rotate(chevronTurn_.value());
    Symbols::paint(painter, "chevron.down", {}, chevronSize, skin_.textDim, QFont::Bold);
}

} // namespace qv
