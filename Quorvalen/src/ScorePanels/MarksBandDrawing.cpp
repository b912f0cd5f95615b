/*
 * Measures, places and paints a band, with smaller sizes and black ink for print. Labels and
 * glyphs first get boxes at their own x, then a left-to-right pass pushes overlapping ones apart.
 * Painting, help areas and row boxes all go through that same pass, so tooltips cover what is
 * drawn. The brackets lie in a lane of their own below the glyph row, or at the top when there is
 * none. The caller's painter state is saved and restored around the drawing.
 */
#include "ScorePanels/MarksBandDrawing.h"

#include "Notation/EngravingInk.h"
#include "Notation/SectionChip.h"
#include "Notation/SectionNames.h"
#include "ScorePanels/MarkHelpTexts.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace qv::MarksBandDrawing {

namespace {

QColor marksInk(const MarksBand& band)
{
    return band.printed ? QColor(Qt::black) : EngravingInk::screen().primary;
}

QFont marksSystemFont(double size, QFont::Weight weight, bool italic = false)
{
    QFont font;
    font.setPixelSize(std::max(1, static_cast<int>(size)));
    font.setWeight(weight);
    font.setItalic(italic);
    return font;
}

QFont glyphFont(const MarksBand& band)
{
    return marksSystemFont(band.printed ? 9 : 13, QFont::DemiBold);
}

double glyphSignSize(const MarksBand& band)
{
    return band.printed ? 10 : 15;
}

// The row of a glyph's text and signs, 4 points apart, starting at x or ending there, at the
// top of the glyph row and as high as its tallest item.
QRectF glyphRect(const MarksBand& band, const MarksBand::Glyph& glyph)
{
    const QFontMetricsF metrics(glyphFont(band));
    const double textWidth = glyph.text.isEmpty() ? 0 : metrics.horizontalAdvance(glyph.text);
    const auto signCount = static_cast<double>(glyph.signs.size());
    // Gaps lie only between items: on screen, a text 30 wide with one sign takes 30 + 15 + 4 = 49.
    // The lower limit of 0 keeps a glyph with neither from getting a negative width.
    const double width = textWidth + signCount * glyphSignSize(band)
                         + std::max(0.0, signCount + (textWidth > 0 ? 1 : 0) - 1) * 4;
    const double height = std::max(glyph.text.isEmpty() ? 0.0 : metrics.height(),
                                   glyph.signs.empty() ? 0.0 : glyphSignSize(band));
    return {glyph.trailing ? glyph.x - width : glyph.x, 0, width, height};
}

QFont printedRehearsalFont()
{
    return BrandType::font(8, QFont::Bold);
}

// A printed label is set in capitals.
QString printedRehearsalText(const MarksBand::Rehearsal& rehearsal)
{
    return localizedScoreSectionName(rehearsal.label).toUpper();
}

// On screen a label is the section chip every view shows, at the chip size of the bands.
constexpr double screenChipSize = 10;

QRectF rehearsalRect(const MarksBand& band, const MarksBand::Rehearsal& rehearsal)
{
    // makeBand places a label 2 before its measure, so one at the very start of the band would
    // otherwise begin at -2.
    const double x = std::max(rehearsal.x, 0.0);
    if (band.printed) {
        const QFontMetricsF metrics(printedRehearsalFont());
        // The text is centred in this box, so the extra 8 and 2 become margins of 4 at each side
        // and 1 above and below.
        return {x, 0, metrics.horizontalAdvance(printedRehearsalText(rehearsal)) + 8, metrics.height() + 2};
    }
    return {QPointF(x, 0), SectionChip::size(rehearsal.label, 1, screenChipSize)};
}

// The boxes of the glyph row as drawn: each label and glyph at its place, unless it would
// run into the one before it, which then moves it along, as engravers do.
struct PlacedRow {
    std::vector<QRectF> rehearsals;
    std::vector<QRectF> glyphs;
};

PlacedRow placedRow(const MarksBand& band)
{
    PlacedRow row;
    for (const auto& rehearsal : band.rehearsals)
        row.rehearsals.push_back(rehearsalRect(band, rehearsal));
    for (const auto& glyph : band.glyphs)
        row.glyphs.push_back(glyphRect(band, glyph));
    // Pointers are taken only after both lists are full, since growing a vector would invalidate
    // them. Sorting moves the pointers alone, so each list keeps the order of the band and can be
    // read by the same index.
    std::vector<QRectF*> items;
    for (std::vector<QRectF>* list : {&row.rehearsals, &row.glyphs})
        for (QRectF& box : *list)
            items.push_back(&box);
    // Labels were listed first, so at an equal left edge the stable sort puts a label before a
    // glyph.
    std::stable_sort(items.begin(), items.end(),
                     [](const QRectF* a, const QRectF* b) { return a->left() < b->left(); });
    const double gap = band.printed ? 3 : 4;
    std::optional<double> right;
    for (QRectF* box : items) {
        // A push carries on along the row: on screen, boxes at 0–50, 45–60 and 62–80 become 0–50,
        // 54–69 and 73–91. Widths never change, and the first box stays where it is.
        if (right && box->left() < *right + gap)
            box->moveLeft(*right + gap);
        right = std::max(right.value_or(box->right()), box->right());
    }
    return row;
}

void paintRehearsal(QPainter& painter, const MarksBand& band, const MarksBand::Rehearsal& rehearsal,
                    const QRectF& box)
{
    if (band.printed) {
        painter.setFont(printedRehearsalFont());
        painter.setPen(QPen(Qt::black, 0.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(continuousRoundedRect(box, 2));
        painter.drawText(box, Qt::AlignCenter, printedRehearsalText(rehearsal));
        return;
    }
    // The cast gives null when the painter draws on something other than a widget, such as a
    // pixmap.
    SectionChip::paint(painter, box.topLeft(), rehearsal.label, 1, screenChipSize,
                       dynamic_cast<const QWidget*>(painter.device()));
}

void paintGlyph(QPainter& painter, const MarksBand& band, const MarksBand::Glyph& glyph, const QRectF& row)
{
    // This is the height of the glyph's own box, not of the whole glyph row. Text and signs are
    // centred in it, measured from a top of 0.
    const double rowHeight = row.height();
    const double signSize = glyphSignSize(band);
    const QFont font = glyphFont(band);
    const QFontMetricsF metrics(font);
    const double textWidth = glyph.text.isEmpty() ? 0 : metrics.horizontalAdvance(glyph.text);
    double x = row.left();
    const QColor ink = marksInk(band);
    if (!glyph.text.isEmpty()) {
        painter.setFont(font);
        painter.setPen(ink);
        // drawText takes the baseline here: with a box 16 high, an ascent of 12 and a descent of 4
        // it lies at 12, so the text fills the box exactly.
        painter.drawText(QPointF(x, (rowHeight + metrics.ascent() - metrics.descent()) / 2), glyph.text);
        // The step of 4, here and after each sign, must match the gap in glyphRect, or the drawing
        // would outgrow the box used for spacing and tooltips.
        x += textWidth + 4;
    }
    for (const MarksBand::Sign sign : glyph.signs) {
        // Undoes the shift after each sign, so x keeps counting from the band's origin and shifts
        // do not add up.
        painter.save();
        painter.translate(x, (rowHeight - signSize) / 2);
        paintSign(painter, sign, signSize, ink);
        painter.restore();
        x += signSize + 4;
    }
}

void paintBrackets(QPainter& painter, const MarksBand& band)
{
    const QColor ink = marksInk(band);
    const QFont font = marksSystemFont(band.printed ? 7 : 10, QFont::DemiBold);
    for (const MarksBand::Bracket& bracket : band.brackets) {
        // An opening bracket starts at the foot of its left hook, at 15. One carried over from the
        // line before starts at 3, so it has no hook.
        QPainterPath path(QPointF(bracket.from, bracket.opens ? 15 : 3));
        path.lineTo(bracket.from, 3);
        path.lineTo(bracket.to, 3);
        if (bracket.closes)
            path.lineTo(bracket.to, 15);
        painter.setPen(QPen(ink, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        // The title stands only where the ending opens; its continuation on a later line is drawn
        // bare.
        if (bracket.opens && !bracket.title.isEmpty()) {
            painter.setFont(font);
            // The baseline is the ascent below 5, which puts the top of the text 2 under the
            // bracket's line.
            painter.drawText(QPointF(bracket.from + 4, 5 + QFontMetricsF(font).ascent()), bracket.title);
        }
    }
}

} // namespace

std::vector<std::pair<QRectF, QString>> helpAreas(const MarksBand& band)
{
    std::vector<std::pair<QRectF, QString>> areas;
    if (band.printed)
        return areas;
    if (band.hasGlyphRow()) {
        const PlacedRow row = placedRow(band);
        for (std::size_t i = 0; i < band.rehearsals.size(); ++i)
            areas.emplace_back(row.rehearsals[i], MarkHelpTexts::rehearsal(band.rehearsals[i].label));
        for (std::size_t i = 0; i < band.glyphs.size(); ++i)
            areas.emplace_back(row.glyphs[i], band.glyphs[i].help);
    }
    // Must match the shift in paint: 20 + 2 = 22 below a glyph row, 0 without one. The printed
    // heights are not needed, as a printed band has returned already.
    const double lane = band.hasGlyphRow() ? MarksBand::glyphRowHeight + MarksBand::rowSpacing : 0;
    // A very short bracket still gets an area 8 wide, so that the pointer can find it.
    for (const auto& bracket : band.brackets)
        areas.emplace_back(QRectF(bracket.from, lane, std::max(bracket.to - bracket.from, 8.0),
                                  MarksBand::bracketLaneHeight),
                           MarkHelpTexts::ending(bracket.title));
    return areas;
}

std::vector<QRectF> rowBoxes(const MarksBand& band)
{
    PlacedRow row = placedRow(band);
    // All labels come first, then all glyphs, so the boxes are not sorted from left to right.
    row.rehearsals.insert(row.rehearsals.end(), row.glyphs.begin(), row.glyphs.end());
    return row.rehearsals;
}

void paintSign(QPainter& painter, MarksBand::Sign sign, double size, const QColor& color)
{
    // Every coordinate below is a share of the size, so the sign scales as a whole from the
    // painter's origin.
    const double w = size;
    const double h = size;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    if (sign == MarksBand::Sign::coda) {
        // Strokes grow with the sign but have a lower limit: at size 15 the oval's line is 1.5
        // wide, at 8 it stays at 1 rather than 0.8.
        painter.setPen(QPen(color, std::max(size / 10, 1.0)));
        painter.drawEllipse(QRectF(0.18 * w, 0.22 * h, 0.64 * w, 0.56 * h));
        painter.setPen(QPen(color, std::max(size / 14, 0.8)));
        painter.drawLine(QPointF(0.5 * w, 0), QPointF(0.5 * w, h));
        painter.drawLine(QPointF(0, 0.5 * h), QPointF(w, 0.5 * h));
    } else {
        QFont serif(QStringLiteral("serif"));
        // Qt accepts only pixel sizes above zero, and a very small sign would be cut down to 0.
        serif.setPixelSize(std::max(1, static_cast<int>(0.95 * size)));
        serif.setWeight(QFont::DemiBold);
        serif.setItalic(true);
        painter.setFont(serif);
        painter.setPen(color);
        painter.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, localized("S"));
        painter.setPen(QPen(color, std::max(size / 14, 0.8)));
        painter.drawLine(QPointF(0.15 * w, 0.92 * h), QPointF(0.85 * w, 0.08 * h));
        const double d = 0.12 * size;
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // Half the dot's width is taken off x only, so the dots are centred across but placed by
        // their top edge, the left one slightly higher.
        painter.drawEllipse(QRectF(0.12 * w - d / 2, 0.42 * h, d, d));
        painter.drawEllipse(QRectF(0.88 * w - d / 2, 0.48 * h, d, d));
    }
    painter.restore();
}

void paint(QPainter& painter, const MarksBand& band)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (band.hasGlyphRow()) {
        const PlacedRow row = placedRow(band);
        for (std::size_t i = 0; i < band.rehearsals.size(); ++i)
            paintRehearsal(painter, band, band.rehearsals[i], row.rehearsals[i]);
        for (std::size_t i = 0; i < band.glyphs.size(); ++i)
            paintGlyph(painter, band, band.glyphs[i], row.glyphs[i]);
        // Moves the origin below the glyph row, by 22 on screen and 15 in print, because
        // paintBrackets draws at fixed heights from 3 to 15. This has to come after the row is
        // painted.
        painter.translate(0, (band.printed ? MarksBand::printedGlyphRowHeight : MarksBand::glyphRowHeight)
                                 + MarksBand::rowSpacing);
    }
    if (band.hasBracketLane())
        paintBrackets(painter, band);
    painter.restore();
}

} // namespace qv::MarksBandDrawing
