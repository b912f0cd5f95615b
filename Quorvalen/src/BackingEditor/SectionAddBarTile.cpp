/*
 * Draws a dashed tile with a plus and takes bar drags on it. Clicks are left to QAbstractButton;
 * the drag events go to drop_, which judges the mime data and calls back into the functions set in
 * the constructor. Those functions read the dragged text through droppedBar, so what is accepted
 * and what is performed follow the same test.
 */
#include "BackingEditor/SectionAddBarTile.h"

#include "BackingEditor/ChartFormEdits.h"
#include "Shell/Localization/Localizer.h"

#include <QuorvalenDesign/BrandColor.h>
#include <QuorvalenDesign/Symbols.h>

#include <QDropEvent>
#include <QPainter>

namespace qv {

namespace {

// Empty for text that does not parse and for a payload of another kind than a bar.
std::optional<std::int64_t> droppedBar(const QString& text)
{
    const auto payload = SidebarPayload::parse(text.toStdString());
    return payload && payload->kind == SidebarPayload::Kind::bar ? std::optional(payload->index) : std::nullopt;
}

} // namespace

SectionAddBarTile::SectionAddBarTile(QString windowID, std::function<void(std::int64_t bar)> dropBar, QWidget* parent)
    : QAbstractButton(parent)
{
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(localized("backing.section.addbar"));
    setAccessibleName(localized("backing.section.addbar"));
    setMinimumHeight(52);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    drop_.window = std::move(windowID);
    drop_.accepts = [](const QString& text) { return droppedBar(text).has_value(); };
    // The tile paints the same with or without a drag over it, so there is nothing to do here.
    drop_.targeted = [](bool) {};
    drop_.perform = [dropBar = std::move(dropBar)](const QString& text) {
        if (const auto bar = droppedBar(text))
            dropBar(*bar);
    };
}

void SectionAddBarTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel keeps the 1 px line on whole pixels and inside the widget.
    const QRectF tile = QRectF(rect()).adjusted(2.5, 0.5, -2.5, -0.5);
    QPen dashed(BrandColor::textTertiary().color(this, 0.35), 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Dash lengths count in pen widths, here 3 px on and 3 px off.
    dashed.setDashPattern({3, 3});
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(tile, 3, 3);
    Symbols::paint(painter, "plus", tile.center(), 13, BrandColor::textSecondary().color(this), QFont::Bold);
}

void SectionAddBarTile::dragEnterEvent(QDragEnterEvent* event)
{
    // A refused drag returns before dropEntered, so drop_ is told only of drags it validated.
    if (!drop_.validateDrop(event->mimeData()))
        return event->ignore();
    event->acceptProposedAction();
    drop_.dropEntered(event->mimeData());
}

void SectionAddBarTile::dragMoveEvent(QDragMoveEvent* event)
{
    if (drop_.dropUpdated(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SectionAddBarTile::dragLeaveEvent(QDragLeaveEvent*)
{
    drop_.dropExited();
}

void SectionAddBarTile::dropEvent(QDropEvent* event)
{
    if (drop_.performDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace qv
