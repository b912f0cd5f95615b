/*
 * Paints two items of the sections window's top bar, the title tag and the undo button, on rounded
 * faces that share one corner radius. The tag draws its face and leaves the text to TokenLabel;
 * the button draws both face and arrow, and dims with its enabled state.
 */
#include "ScoreSections/SectionsWindowBar.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

constexpr double tagRadius = 5;

} // namespace

SectionsTitleTag::SectionsTitleTag(QWidget* parent)
    : TokenLabel(QString(), BrandType::font(BrandType::sectionTitle().size, QFont::DemiBold),
                 BrandColor::text(), parent)
{
    setElided(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContentsMargins(8, 5, 8, 5);
    setMaximumWidth(360);
}

QSize SectionsTitleTag::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    // Widens the base hint by the left and right margins, 8 + 8 = 16 points, so that the padding
    // does not eat into the least text width.
    return TokenLabel::minimumSizeHint() + QSize(margins.left() + margins.right(), 0);
}

void SectionsTitleTag::paintEvent(QPaintEvent* event)
{
    {
        // The inner scope ends this painter before TokenLabel::paintEvent() paints: a widget can
        // have only one active painter at a time. The face also has to come first, to lie under
        // the text.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(continuousRoundedRect(QRectF(rect()), tagRadius),
                         BrandColor::text().color(this, 0.07));
    }
    TokenLabel::paintEvent(event);
}

SectionsUndoButton::SectionsUndoButton(QWidget* parent) : SectionsButton(parent)
{
    setToolTip(localized("commands.undo"));
    setAccessibleName(localized("commands.undo"));
    setFixedSize(30, 26);
    setCursor(Qt::PointingHandCursor);
}

void SectionsUndoButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1 : 0.4);
    painter.fillPath(continuousRoundedRect(QRectF(rect()), tagRadius), BrandColor::text().color(this, 0.08));
    Symbols::paint(painter, "arrow.uturn.backward", QRectF(rect()).center(), 12,
                   BrandColor::text().color(this), QFont::DemiBold);
}

} // namespace qv
