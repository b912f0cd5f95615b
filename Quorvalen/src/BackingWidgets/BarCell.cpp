/*
 * Lays out, paints and describes one bar of a chord chart from the state held in the struct and a
 * chart passed in on each call. Painting and hit testing both take their slots from slotRect, so a
 * point resolves to the beat drawn there. The written marks and the spoken value are built
 * separately from the same bar fields, so a new kind of mark has to be added to both. Painting
 * goes from the background through the slots and marks to the outlines and edge stripes, and later
 * steps cover earlier ones.
 */
#include "BackingWidgets/BarCell.h"

#include "BackingWidgets/ChordLabels.h"
#include "BackingWidgets/SectionLook.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"

#include "QuorvalenDesign/ContinuousCorners.h"

#include <QuorvalenDesign/BrandColor.h>
#include <QuorvalenDesign/BrandType.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The sign is tested before callers cast the index to an unsigned type, where -1 would become a
// huge number.
bool inChart(const ChordChart& chart, std::int64_t index)
{
    return index >= 0 && index < static_cast<std::int64_t>(chart.bars.size());
}

// One line, shrunk down to half its size before it is cut short.
void paintChord(QPainter& painter, const QRectF& rect, const QString& symbol, QFont font)
{
    const double natural = QFontMetricsF(font).horizontalAdvance(symbol);
    // The font must be sized in pixels, as chordFont does it. A 16 px symbol 60 wide in a 40 wide
    // slot drops to floor(16 * 0.667) = 10 px; in a 20 wide slot it stops at 8 px and is cut short
    // below.
    if (natural > rect.width() && natural > 0)
        font.setPixelSize(std::max(
            1, static_cast<int>(std::floor(font.pixelSize() * std::max(0.5, rect.width() / natural)))));
    painter.setFont(font);
    const QString shown = QFontMetricsF(font).elidedText(symbol, Qt::ElideRight, rect.width());
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

// The symbol of the first chord listed on that beat; a second one on the same beat is not seen.
// The symbol is copied, so the result does not point into the chart.
std::optional<std::string> chordOn(const ChartBar& bar, std::int64_t beat)
{
    const auto found =
        std::ranges::find_if(bar.chords, [&](const ChartChord& chord) { return chord.beat == beat; });
    return found == bar.chords.end() ? std::nullopt : std::optional(found->symbol);
}

void paintBarline(QPainter& painter, const QWidget* widget, const QRectF& column)
{
    painter.fillRect(QRectF(column.center().x() - 0.5, column.top() + 5, 1, column.height() - 10),
                     BrandColor::textTertiary().color(widget, 0.5));
}

// A repeat sign drawn with lines and dots, so that it never depends on a font having the
// sign: a thick and a thin line with two dots on the side of the repeated bars. The lines
// stand on whole pixels: a line across two half-covered pixels reads as a pale band that
// swallows the dots on a light page.
void paintRepeatColumn(QPainter& painter, const QWidget* widget, const QRectF& column, bool repeat,
                       bool opens)
{
    if (!repeat)
        return paintBarline(painter, widget, column);
    const QColor music = BrandColor::music().color(widget);
    const double top = std::round(column.top() + 5);
    const double height = std::round(column.bottom() - 5) - top;
    const double left = std::round(column.left());
    const double right = std::round(column.right());
    // An opening sign at left 2 has its thick line on 2 to 4, its thin line on 5 to 6 and its dots
    // centred on 8.5. The closing sign is the mirror image, measured from the right edge.
    const double thick = opens ? left : right - 2;
    const double thin = opens ? left + 3 : right - 4;
    // Dots centred on pixels, a pixel clear of the thin line.
    const double dots = opens ? left + 6.5 : right - 6.5;
    painter.fillRect(QRectF(thick, top, 2, height), music);
    painter.fillRect(QRectF(thin, top, 1, height), music);
    painter.setPen(Qt::NoPen);
    painter.setBrush(music);
    // The dots keep their full radius of 1.5 from a line height of 18 upwards and shrink in
    // proportion below that.
    const double radius = std::min(1.5, height / 12);
    for (const double fraction : {0.38, 0.62})
        painter.drawEllipse(QPointF(dots, std::round(top + height * fraction) + 0.5), radius, radius);
}

} // namespace

std::int64_t BarCell::slotCount(const ChordChart& chart, std::int64_t index)
{
    if (!inChart(chart, index))
        return 0;
    // The pulses come from the chart's list of meters, one per bar, because a bar's own `meter`
    // may be unset.
    return chart.barMeters()[static_cast<std::size_t>(index)].pulses;
}

QRectF BarCell::slotRect(const QRectF& cell, std::int64_t beatCount, std::int64_t beat)
{
    const QRectF row = cell.adjusted(padding + repeatColumn, 0, -padding - repeatColumn, 0);
    // At least one slot is assumed, so a count of 0 cannot divide by zero. A cell 200 wide with 4
    // beats leaves 182 between the repeat columns; less 3 gaps of 1 that is 44.75 per slot, and
    // beat 1 starts at 9 + 45.75 = 54.75.
    const auto count = std::max<std::int64_t>(beatCount, 1);
    const double width = (row.width() - static_cast<double>(count - 1)) / static_cast<double>(count);
    return {row.left() + static_cast<double>(beat) * (width + 1), row.top(), width, row.height()};
}

std::optional<std::int64_t> BarCell::beatAt(const QRectF& cell, std::int64_t beatCount, QPointF point)
{
    // Each slot is widened by half a unit on both sides so that the one-unit gaps between slots
    // belong to a beat too. A point exactly midway lies in both neighbours, and the lower beat
    // wins because it is tried first.
    for (std::int64_t beat = 0; beat < beatCount; ++beat)
        if (slotRect(cell, beatCount, beat).adjusted(-0.5, 0, 0.5, 0).contains(point))
            return beat;
    return std::nullopt;
}

QStringList BarCell::marks(const ChartBar& bar) const
{
    QStringList marks;
    // The section name has to stay the first entry: paint recognises it by position 0 and gives it
    // its own font and colour.
    if (opensSection)
        marks << SectionLook::name(opensSection).toUpper();
    if (bar.ending)
        marks << QString::number(*bar.ending) + QLatin1Char('.');
    if (bar.meter)
        marks << QString::fromStdString(bar.meter->description());
    if (bar.segno)
        marks << QStringLiteral("𝄋");
    // Both fields share one sign, so a bar that has both shows it once.
    if (bar.coda || bar.toCoda)
        marks << QStringLiteral("𝄌");
    if (bar.fine)
        marks << QStringLiteral("Fine");
    if (bar.hit)
        marks << localized(*bar.hit == BarHit::fill ? "backing.bar.marker.break" : "backing.bar.stop");
    if (bar.crash())
        marks << localized("backing.bar.crash");
    return marks;
}

QFont BarCell::chordFont(double height)
{
    // The chords are set in a serif face: the bundled one, which also holds the signs, as
    // the song thumbnails have it.
    QFont font;
    font.setFamilies({QString::fromLatin1(BrandType::musicFamily), QStringLiteral("serif")});
    // A height of exactly 40 still gets the small size. The size is set in pixels because
    // paintChord scales the font by its pixel size.
    font.setPixelSize(height > 40 ? 16 : 13);
    font.setWeight(qtWeight(BrandWeight::semibold));
    return font;
}

QString BarCell::slotLabel(std::int64_t index, std::int64_t beat)
{
    // Bars and beats count from 0 in the code and from 1 in speech: index 4, beat 0 is read as bar
    // 5, beat 1.
    return localizedFormat("backing.grid.slot", {index + 1, beat + 1});
}

// The value starts with the chord, or with the words for a slot without one. Details of the whole
// bar follow on the first beat only, so moving through the other slots does not repeat them.
QString BarCell::slotValue(const ChordChart& chart, std::int64_t beat) const
{
    if (!inChart(chart, index))
        return {};
    const ChartBar& bar = chart.bars[static_cast<std::size_t>(index)];
    QStringList parts;
    if (const auto chord = chordOn(bar, beat))
        parts << QString::fromStdString(chordAccessibilityLabel(*chord, Localizer::shared()));
    else
        parts << localized(beat == 0 && bar.chords.empty() ? "backing.a11y.slot.same"
                                                           : "backing.a11y.slot.empty");
    if (beat != 0)
        return parts.join(QStringLiteral(", "));
    if (opensSection)
        parts << SectionLook::name(opensSection);
    if (bar.ending)
        parts << localizedFormat("backing.a11y.bar.ending", {*bar.ending});
    if (bar.meter)
        parts << QString::fromStdString(bar.meter->description());
    if (bar.segno)
        parts << localized("backing.a11y.bar.segno");
    if (bar.coda || bar.toCoda)
        parts << localized("backing.a11y.bar.coda");
    if (bar.fine)
        parts << QStringLiteral("Fine");
    if (bar.hit)
        parts << localized(*bar.hit == BarHit::fill ? "backing.bar.break" : "backing.bar.stop");
    if (bar.crash())
        parts << localized("backing.bar.crash");
    if (bar.repeatStart)
        parts << localized("backing.a11y.bar.repeatStart");
    if (bar.repeatEnd)
        parts << localized("backing.a11y.bar.repeatEnd");
    if (playing)
        parts << localized("backing.a11y.bar.playing");
    if (hasCursor)
        parts << localized("backing.a11y.bar.cursor");
    return parts.join(QStringLiteral(", "));
}

void BarCell::paint(QPainter& painter, const QWidget* widget, const ChordChart& chart,
                    const QRectF& cell) const
{
    if (!inChart(chart, index))
        return;
    const ChartBar& bar = chart.bars[static_cast<std::size_t>(index)];
    const std::int64_t beatCount = slotCount(chart, index);
    // `sectionLit` has three states: an unset one equals neither true nor false, so the bar is
    // then neither lit nor faded.
    const bool lit = sectionLit == true;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The opacity applies to everything drawn from here until the painter is restored, chords and
    // outlines included.
    if (sectionLit == false)
        painter.setOpacity(0.45);
    const QRectF content = cell.adjusted(padding, 0, -padding, 0);
    const QPainterPath shape = continuousRoundedRect(content, 3);
    // The playing colour takes precedence over the section's tint. The tint lends only its red,
    // green and blue; its own alpha is replaced.
    if (playing)
        painter.fillPath(shape, BrandColor::music().color(widget, lit ? 0.75 : 0.18));
    else if (sectionTint)
        painter.fillPath(shape, QColor::fromRgbF(sectionTint->redF(), sectionTint->greenF(),
                                                 sectionTint->blueF(), lit ? 0.6 : 0.22));
    else
        painter.fillPath(shape, BrandColor::text().color(widget, lit ? 0.12 : 0.04));

    // The columns at both ends are painted for every bar and fall back to a plain barline where
    // nothing repeats.
    paintRepeatColumn(painter, widget, QRectF(content.left(), content.top(), repeatColumn, content.height()),
                      bar.repeatStart, true);
    paintRepeatColumn(painter, widget,
                      QRectF(content.right() - repeatColumn, content.top(), repeatColumn, content.height()),
                      bar.repeatEnd.has_value(), false);
    for (std::int64_t beat = 0; beat < beatCount; ++beat) {
        const QRectF slot = slotRect(cell, beatCount, beat);
        // The divider fills the one-unit gap that slotRect leaves before each slot. The first slot
        // has none, as the left repeat column already borders it.
        if (beat > 0)
            painter.fillRect(QRectF(slot.left() - 1, slot.top() + 9, 1, slot.height() - 18),
                             BrandColor::textTertiary().color(widget, 0.12));
        const QPainterPath back = continuousRoundedRect(slot, 3);
        // Selection wins over hovering when both fall on the same beat. The default `selectedBar`
        // of -1 matches no bar, since the index was checked above.
        if (selectedBar == index && selectedBeat == beat)
            painter.fillPath(back, BrandColor::accent().color(widget, 0.3));
        else if (hovered == beat)
            painter.fillPath(back, BrandColor::text().color(widget, 0.12));
        // Lowering only the top edge by 6 moves the centred text down by 3, away from the marks
        // along the top.
        const QRectF text = slot.adjusted(1, 6, -1, 0);
        if (const auto chord = chordOn(bar, beat)) {
            painter.setPen(BrandColor::text().color(widget));
            // The font size follows the `height` field, not the height of `cell`, so a caller
            // drawing short cells has to set the field as well.
            paintChord(painter, text, QString::fromStdString(NoteNaming::chordSymbol(*chord)),
                       chordFont(height));
        } else if (beat == 0 && bar.chords.empty()) {
            // The secondary text, as the bar number: the tertiary one falls below the
            // contrast rule on a dark cell.
            painter.setPen(BrandColor::textSecondary().color(widget));
            painter.setFont(BrandType::font(BrandType::control().size, BrandWeight::semibold));
            painter.drawText(text, Qt::AlignCenter, QStringLiteral("%"));
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(BrandColor::textTertiary().color(widget, 0.35));
            painter.drawEllipse(QRectF(text.center().x() - 1.5, text.center().y() - 1.5, 3, 3));
        }
    }

    // The marks, left to right from the top-left corner; the section name in its colour.
    double x = content.left() + 9;
    const QStringList written = marks(bar);
    for (qsizetype at = 0; at < written.size(); ++at) {
        // Without a section name the first entry is an ordinary mark, so the position alone is not
        // enough to tell.
        const bool name = at == 0 && opensSection.has_value();
        const QFont font = name ? BrandType::font(7, QFont::ExtraBold, 0.8) : BrandType::font(8, QFont::Bold);
        painter.setFont(font);
        painter.setPen(name ? SectionLook::color(opensSection, widget) : BrandColor::music().color(widget));
        // Measured in the font the mark is drawn with, because the next mark starts 4 units after
        // this one's end.
        const double width = QFontMetricsF(font).horizontalAdvance(written[at]);
        painter.drawText(QRectF(x, content.top() + 1, width + 1, 11), Qt::AlignLeft | Qt::AlignVCenter,
                         written[at]);
        x += width + 4;
    }
    painter.setFont(BrandType::monospacedDigits(BrandType::font(7, QFont::Normal)));
    // Unfaded secondary text: the tertiary text faded to 60 % fell to about 2.4:1 on a
    // cell, and the tertiary text itself stays below the contrast rule on a dark one.
    painter.setPen(BrandColor::textSecondary().color(widget));
    // The right edge is pulled in by 10, which keeps the number 3 units clear of the closing
    // repeat column.
    painter.drawText(QRectF(content.left(), content.top() + 1, content.width() - 10, 10),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(index + 1));

    // A lit bar is outlined in the accent colour while playing, else in its section's tint, else
    // in the music colour.
    if (lit) {
        const QColor outline = playing       ? BrandColor::accent().color(widget)
                               : sectionTint ? *sectionTint
                                             : BrandColor::music().color(widget);
        painter.setPen(QPen(outline, playing ? 2 : 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }
    // Drawn after the lit outline, so a bar that is both selected and lit shows the thin accent
    // line on top of the wider one.
    if (selectedBar == index) {
        painter.setPen(QPen(BrandColor::accent().color(widget), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }
    if (sectionTint && opensSection)
        painter.fillRect(QRectF(content.left(), content.top(), 3, content.height()), *sectionTint);
    // The cursor stripe is 2 wide and painted last, so on a bar that opens a tinted section one
    // unit of the section's stripe stays visible beside it.
    if (hasCursor)
        painter.fillRect(QRectF(content.left(), content.top(), 2, content.height()),
                         BrandColor::brass().color(widget));
    // Gives back the opacity, render hint, pen, brush and font that the caller had, so a faded
    // cell does not fade the next one.
    painter.restore();
}

} // namespace qv
