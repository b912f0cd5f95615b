/*
 * Draws one notebook entry and turns mouse input on it into signals. The constructor copies the
 * entry and fixes the collection and layout for the item's life, so only the selection changes
 * afterwards. Each paint goes by layout_ to paintRow or paintTile, which read the copied entry and
 * selected_ afresh. Mouse handlers change nothing here, not even the selection: they emit the
 * entry's id, and whoever listens answers with setSelected.
 */
#include "BackingLibrary/CarnetItem.h"

#include "BackingLibrary/BackingVignette.h"
#include "Notation/ScoreFacts.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/HoverReporter.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <array>

namespace qv {

namespace {

// The thumbnail page is 1.1 times as high as it is wide.
constexpr int tileVignetteHeight = 198;
// Room kept left, right and above the page for the selection outline, so that selecting a tile
// neither moves nor resizes it.
constexpr int tileOutline = 3;
constexpr int carnetRowHeight = 34;
constexpr int carnetRowPadding = 10;
constexpr int carnetRowSpacing = 14;
constexpr int carnetMarkSize = 14;

// The day in local time, in the short form of the default locale; an entry without a time gives an
// empty text, which leaves its cell blank.
QString carnetEntryDate(const std::optional<Timestamp>& time)
{
    if (!time)
        return {};
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time->time_since_epoch()).count();
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(seconds).date(), QLocale::ShortFormat);
}

// The selection mark of a list row: a filled disc with a tick when selected, an empty ring
// otherwise.
void paintCarnetMark(QPainter& p, const QRectF& mark, bool selected, const QWidget* widget)
{
    if (selected) {
        p.setBrush(BrandColor::accent().color(widget));
        p.setPen(Qt::NoPen);
        p.drawEllipse(mark);
        p.setPen(QPen(BrandColor::ink().color(widget), 1.6));
        // The tick is placed by offsets from the centre, so it keeps its size whatever the size of
        // the mark.
        p.drawPolyline(QPolygonF({mark.center() + QPointF(-3.5, 0), mark.center() + QPointF(-1, 2.5),
                                  mark.center() + QPointF(3.5, -2.5)}));
        return;
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(BrandColor::textSecondary().color(widget, 0.5), 1.2));
    // The inset is half the 1.2 pen, which keeps the whole stroke inside the mark's rectangle.
    p.drawEllipse(mark.adjusted(0.6, 0.6, -0.6, -0.6));
}

} // namespace

CarnetItem::CarnetItem(const carnet::Entry& entry, carnet::Collection collection, carnet::Layout layout,
                       bool selected, QWidget* parent)
    : QWidget(parent), entry_(entry), collection_(collection), layout_(layout), selected_(selected)
{
    setAccessibleName(entry.title);
    setAccessibleDescription(carnet::summary(entry, collection, true));
    setToolTip(entry.title);
    // A row stretches to the width of the list, while a tile keeps the exact size from sizeHint();
    // the height is fixed in both.
    setSizePolicy(layout == carnet::Layout::list ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                  QSizePolicy::Fixed);
    HoverReporter::attach(
        this, QStringLiteral("guide.backing.carnet.gestures"),
        [](bool entered, const QString& topic) { QuickHelp::shared().hoverChanged(entered, topic); });
}

// Repaints only on a real change, so it can be called on all items after each click at little
// cost. It emits nothing, so a listener can call it without starting a loop.
void CarnetItem::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    update();
}

// With the constants here: 180 + 2 * 3 = 186 wide, and 3 + 198 + 8 + 36 = 245 high, where 8 is the
// gap under the page and 36 the room for title and summary.
QSize CarnetItem::tileSize()
{
    return {tileWidth + 2 * tileOutline, tileOutline + tileVignetteHeight + 8 + 36};
}

QSize CarnetItem::sizeHint() const
{
    // The 760 is only a preferred width, since a row's size policy lets it grow; the height of 34
    // is binding.
    if (layout_ == carnet::Layout::list)
        return {760, carnetRowHeight};
    return tileSize();
}

void CarnetItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (layout_ == carnet::Layout::list)
        paintRow(p);
    else
        paintTile(p);
}

void CarnetItem::paintTile(QPainter& p)
{
    const QRectF page(tileOutline, tileOutline, tileWidth, tileVignetteHeight);
    BackingVignette::make(entry_.chart, tileWidth).paint(p, page.topLeft(), entry_.style, entry_.key, this);
    if (selected_) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(BrandColor::accent().color(this), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        // The path runs 2 outside the page and the pen is 2 wide, so the stroke covers 1 to 3
        // outside it and ends exactly at the widget's edge. A wider pen or a larger offset needs a
        // larger tileOutline, or the edge is cut off.
        p.drawPath(brandDocumentPath(
            page.adjusted(-tileOutline + 1, -tileOutline + 1, tileOutline - 1, tileOutline - 1)));
    }
    // From here down both text lines must fit in the 36 that tileSize() keeps below the gap of 8;
    // larger fonts or gaps need that number raised too.
    double y = page.bottom() + 8;
    p.setFont(BrandType::font(BrandType::body().size, BrandWeight::semibold));
    p.setPen((selected_ ? BrandColor::accent() : BrandColor::text()).color(this));
    // Measured from the painter's font, so the font must be set before this line for the height
    // and the eliding to match what is drawn.
    const QFontMetrics titleMetrics(p.font());
    p.drawText(QRectF(tileOutline, y, tileWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               titleMetrics.elidedText(entry_.title, Qt::ElideRight, tileWidth));
    y += titleMetrics.height() + 3;
    // A music text, so that the tempo's note value stands as tall as its digits.
    BrandTextStyle summaryStyle = BrandType::caption();
    summaryStyle.size = 10;
    p.setPen(BrandColor::textSecondary().color(this));
    const QFontMetrics summaryMetrics(BrandType::font(summaryStyle));
    BrandMusicText::draw(p, QRectF(tileOutline, y, tileWidth, summaryMetrics.height()),
                         carnet::summary(entry_, collection_, false), summaryStyle);
}

// Lays the cells out from left to right with a running x; the last one, the date, is set against
// the right edge instead.
void CarnetItem::paintRow(QPainter& p)
{
    if (selected_)
        p.fillRect(rect(), BrandColor::accent().color(this, 0.1));
    double x = carnetRowPadding;
    paintCarnetMark(p, QRectF(x, (height() - carnetMarkSize) / 2.0, carnetMarkSize, carnetMarkSize),
                    selected_, this);
    x += carnetMarkSize + carnetRowSpacing;
    // The index of the tempo in the cells below; it must follow when a cell is added or moved
    // before it.
    constexpr std::size_t tempoCell = 3;
    // Each cell is its text and its width. The date's 0 is not used, as that cell takes whatever
    // width is left.
    const std::array<std::pair<QString, int>, 7> cells{{
        {entry_.title, 240},
        {collection_ == carnet::Collection::scores ? QStringLiteral("—") : carnet::styleName(entry_.style),
         80},
        {QString::fromStdString(entry_.chart.meter.description()), 50},
        {QStringLiteral("\u2669 ") + QString::number(carnet::shownTempo(entry_.tempo)), 60},
        {ScoreFacts::keyName(entry_.key), 120},
        {QString::fromStdString(
             localizedCount("backing.fromscore.bars", static_cast<std::int64_t>(entry_.chart.bars.size()))),
         90},
        {carnetEntryDate(entry_.modified), 0},
    }};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool isTitle = i == 0;
        const bool isDate = i + 1 == cells.size();
        p.setFont(isTitle ? BrandType::font(BrandType::body().size, BrandWeight::semibold)
                          : BrandType::font(BrandType::caption()));
        p.setPen((isTitle ? BrandColor::text() : BrandColor::textSecondary()).color(this));
        if (isDate) {
            // The date starts at 762 once the fixed cells are passed, so a row 1000 wide leaves it
            // 1000 - 762 - 10 = 228.
            p.drawText(QRectF(x, 0, width() - x - carnetRowPadding, height()),
                       Qt::AlignRight | Qt::AlignVCenter, cells[i].first);
            break;
        }
        const QRectF cell(x, 0, cells[i].second, height());
        // The tempo's note value stands as tall as its digits.
        if (i == tempoCell)
            BrandMusicText::draw(p, cell, cells[i].first, BrandType::caption());
        else
            p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                       p.fontMetrics().elidedText(cells[i].first, Qt::ElideRight, cells[i].second));
        // The title starts at 10 + 14 + 14 = 38, the style at 38 + 240 + 14 = 292, the metre at
        // 292 + 80 + 14 = 386.
        x += cells[i].second + carnetRowSpacing;
    }
}

// Reports on the press, not the release. Other buttons are ignored here; the context menu has its
// own event.
void CarnetItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked(entry_.id, event->modifiers());
}

// Qt sends an ordinary press first, so a double click gives clicked and then openRequested. Not
// calling the base class matters: its handler passes the event on to mousePressEvent, which would
// emit clicked a second time.
void CarnetItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit openRequested(entry_.id);
}

void CarnetItem::contextMenuEvent(QContextMenuEvent* event)
{
    // The position is in screen coordinates, so a menu can be opened there without mapping it from
    // this widget.
    emit menuRequested(entry_.id, event->globalPos());
}

} // namespace qv
