/*
 * Places, paints and handles clicks on what surrounds each tab line of the score: a strip of
 * measure numbers and a marks band above, lyrics or the lyric lane's fields below, and a closing
 * block of lyrics after the last line. A layout pass calls begin, then placeAbove and placeBelow
 * for each line, then placeTrailing; the placing calls take the current y and return the next free
 * one. Painting, tool tips and mouse presses work from the positions stored by that pass. The
 * systems and tabs are kept by pointer, so they must stay alive and in place until the next begin.
 */
#include "ScoreEditor/CanvasExtras.h"

#include "ScoreEditor/ScoreEditorController.h"
#include "ScoreExport/PrintedLyrics.h"
#include "ScorePanels/MarksBandDrawing.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <QPainterPath>
#include <QWidget>
#include <algorithm>

namespace qv {

namespace {

constexpr double extrasGap = 4;

// The selected state changes fill, weight and ink together. The number starts 4 in from the cell's
// left edge, and digits of equal width keep the numbers steady from cell to cell.
void paintStripCell(QPainter& painter, const MeasureStripCell& cell, double top, const QWidget* widget)
{
    const QRectF rect(cell.x, top, cell.width, MeasureStripCell::height);
    const QPainterPath plate = continuousRoundedRect(rect, 2);
    painter.fillPath(plate, cell.selected ? BrandColor::accent().color(widget)
                                          : QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.06f));
    QFont font;
    font.setPixelSize(9);
    font.setWeight(cell.selected ? QFont::Bold : QFont::Medium);
    painter.setFont(BrandType::monospacedDigits(font));
    painter.setPen(cell.selected ? BrandColor::ink().color(widget) : QColor::fromRgbF(0.45f, 0.45f, 0.45f));
    painter.drawText(rect.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     localizedFormat("%lld", {cell.measure}));
}

} // namespace

// Starts a new pass. The tab pointers are dropped since they belong to the previous one, and each
// system gets a blank line record, so a line that is never placed simply draws nothing.
void CanvasExtras::begin(const std::vector<ScoreSystem>& systems)
{
    systems_ = &systems;
    tabs_.clear();
    lines_.assign(systems.size(), Line{});
    trailing_.clear();
    lanePlaced_.clear();
}

// The result is counted from the line's own left edge, not the canvas. It reads the line's tab
// pointer, so placeAbove must have run for that line first.
double CanvasExtras::xOf(std::size_t line, std::int64_t measure) const
{
    return LyricsBand::measureOffset(measure, *tabs_[line], (*systems_)[line],
                                     editor_.score().tempo.secondsPerMeasure());
}

// Must come before placeBelow for the same line: it records the tab and the strip, whose left edge
// positions everything underneath. A line beyond the systems takes no room and returns y
// unchanged.
double CanvasExtras::placeAbove(std::size_t line, const ScoreView::Line& drawn, double left, double y)
{
    if (line >= systemCount())
        return y;
    if (tabs_.size() <= line)
        tabs_.resize(line + 1, &drawn.tab);
    tabs_[line] = &drawn.tab;
    const Score& score = editor_.score();
    const double measure = score.tempo.secondsPerMeasure();
    const MeasureRange range = (*systems_)[line].measureRange(measure);
    const double width = drawn.tab.xPosition((*systems_)[line].duration) * drawn.tab.scale;
    Line& extras = lines_[line];
    extras.cells = MeasureStripCell::cells(
        range, [&](std::int64_t m) { return left + xOf(line, m); }, editor_.measureSelection());
    extras.strip = QRectF(left, y, width, MeasureStripCell::height);
    y += MeasureStripCell::height + extrasGap;
    if (!score.marks.isEmpty()) {
        MarksBand band = MarksBand::makeBand(
            range.lower, range.upper, score.marks, [&](std::int64_t m) { return xOf(line, m); }, width);
        // A score can have marks and yet none in this line's measures. The empty band is then
        // dropped and takes up no height.
        if (!band.isEmpty()) {
            extras.marksOrigin = QPointF(left, y);
            y += band.height() + extrasGap;
            // The band is moved away last, after its height has been read for y.
            extras.marks = std::move(band);
        }
    }
    return y;
}

// Lays out two rows of fields with one field per measure in each, then whatever lyrics LyricSlots
// reports as overflow for this system. The fields are only collected here; placeTrailing passes
// them on for all lines at once.
double CanvasExtras::placeLane(std::size_t line, double y)
{
    const Score& score = editor_.score();
    const ScoreSystem& system = (*systems_)[line];
    const double left = lines_[line].strip.left();
    const double endX = tabs_[line]->xPosition(system.duration) * tabs_[line]->scale;
    const MeasureRange range = system.measureRange(score.tempo.secondsPerMeasure());
    for (std::int64_t row = 0; row < 2; ++row) {
        const double top = y + static_cast<double>(row) * (laneRowHeight + laneRowSpacing);
        for (std::int64_t m = range.lower; m <= range.upper; ++m) {
            const double x = xOf(line, m);
            // A field reaches to the next measure, and the last one to the end of the system. It
            // stops 6 short and is at least 40 wide: from 100 to 180 gives 74, while from 100 to
            // 130 gives 24, raised to 40.
            const double limit = m < range.upper ? xOf(line, m + 1) : endX;
            lanePlaced_.push_back(
                {{m, row},
                 QRectF(left + std::max(x, 0.0), top, std::max(limit - x - 6, 40.0), laneRowHeight)});
        }
    }
    y += 2 * laneRowHeight + laneRowSpacing + extrasGap;
    const auto overflow = LyricSlots::overflowLines(system, score, score.tempo.secondsPerMeasure());
    if (overflow.empty())
        return y;
    Line& extras = lines_[line];
    // The band is kept after this method returns, so the line number is captured by value. The
    // callback looks up the tab and system through this object each time it is called.
    extras.lyrics = LyricsBand{overflow, [this, line](std::int64_t m) { return xOf(line, m); }, endX};
    extras.lyricsOrigin = QPointF(left, y);
    return y + extras.lyrics->size().height() + extrasGap;
}

double CanvasExtras::placeBelow(std::size_t line, double y)
{
    if (line >= systemCount() || line >= tabs_.size())
        return y;
    // An attached lane takes the place of the printed lyrics, so the two never appear together
    // under a line.
    if (lane_ != nullptr)
        return placeLane(line, y);
    const Score& score = editor_.score();
    const auto lyrics =
        PrintedLyrics::linesInSystem((*systems_)[line], score, score.tempo.secondsPerMeasure());
    if (lyrics.empty())
        return y;
    Line& extras = lines_[line];
    const double width = tabs_[line]->xPosition((*systems_)[line].duration) * tabs_[line]->scale;
    extras.lyrics = LyricsBand{lyrics, [this, line](std::int64_t m) { return xOf(line, m); }, width};
    extras.lyricsOrigin = QPointF(extras.strip.left(), y);
    return y + extras.lyrics->size().height() + extrasGap;
}

// Ends the pass. The lane is synced before the early returns, so it receives this pass's fields
// even if the score has no trailing lyrics. The width is stored because painting and trailingFrame
// must wrap the text exactly as measured here.
double CanvasExtras::placeTrailing(double left, double y, double width)
{
    if (lane_ != nullptr)
        lane_->sync(lanePlaced_);
    if (systems_ == nullptr)
        return y;
    trailing_ = LyricsBand::trailingLines(editor_.score(), *systems_);
    if (trailing_.empty())
        return y;
    trailingOrigin_ = QPointF(left, y);
    trailingWidth_ = width;
    return y + LyricsBlock::size(trailing_, width).height();
}

QRectF CanvasExtras::trailingFrame() const
{
    return trailing_.empty() ? QRectF()
                             : QRectF(trailingOrigin_, LyricsBlock::size(trailing_, trailingWidth_));
}

void CanvasExtras::paint(QPainter& painter, const QRectF& exposed) const
{
    // The widget is only needed to resolve colours. When the painter draws on something else, such
    // as an image, the cast gives null and that is passed on.
    const QWidget* widget = dynamic_cast<const QWidget*>(painter.device());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Line& line : lines_) {
        // A long score's strips hold hundreds of measure numbers: only those in sight are
        // drawn.
        double top = line.strip.top();
        double bottom = line.strip.bottom();
        // The visible span grows to include the marks and lyrics. Testing the strip alone would
        // make a band vanish as soon as its strip scrolled out of sight.
        if (line.marks) {
            top = std::min(top, line.marksOrigin.y());
            bottom = std::max(bottom, line.marksOrigin.y() + line.marks->height());
        }
        if (line.lyrics) {
            top = std::min(top, line.lyricsOrigin.y());
            bottom = std::max(bottom, line.lyricsOrigin.y() + line.lyrics->size().height());
        }
        if (bottom < exposed.top() || top > exposed.bottom())
            continue;
        for (const MeasureStripCell& cell : line.cells)
            paintStripCell(painter, cell, line.strip.top(), widget);
        if (line.marks) {
            painter.save();
            // Bands draw from their own origin, so the painter is moved for each and restored
            // afterwards; otherwise the shifts would add up.
            painter.translate(line.marksOrigin);
            MarksBandDrawing::paint(painter, *line.marks);
            painter.restore();
        }
        if (line.lyrics) {
            painter.save();
            painter.translate(line.lyricsOrigin);
            line.lyrics->paint(painter);
            painter.restore();
        }
    }
    if (!trailing_.empty()) {
        // No inner save is needed for this shift, since it is the last drawing step and the outer
        // restore undoes it.
        painter.translate(trailingOrigin_);
        LyricsBlock::paint(painter, trailing_, trailingWidth_);
    }
    painter.restore();
}

std::optional<QString> CanvasExtras::toolTipAt(QPointF point) const
{
    for (const Line& line : lines_) {
        if (line.strip.contains(point) && MeasureStripCell::cellAt(line.cells, point.x()))
            return localized("scores.marks.measure.help");
        if (!line.marks)
            continue;
        // Help areas are relative to the band, so each is moved to the band's place before
        // testing. The first area that contains the point wins.
        for (const auto& [area, help] : MarksBandDrawing::helpAreas(*line.marks))
            if (area.translated(line.marksOrigin).contains(point))
                return help;
    }
    return std::nullopt;
}

// Returns true when the press was used. Only the measure strips react; a press in another place,
// between cells, or with a button other than left or right returns false and is left to the
// caller.
bool CanvasExtras::mousePress(QMouseEvent& event, QWidget& canvas)
{
    const QPointF point = event.position();
    for (const Line& line : lines_) {
        // The bottom edge is excluded, so strips that touched could not both claim the same point.
        if (point.y() < line.strip.top() || point.y() >= line.strip.bottom())
            continue;
        const auto index = MeasureStripCell::cellAt(line.cells, point.x());
        if (!index)
            return false;
        const std::int64_t measure = line.cells[*index].measure;
        if (event.button() == Qt::LeftButton) {
            // Each click picks once: the double-click event that follows a second press is no third.
            if (event.type() != QEvent::MouseButtonDblClick)
                editor_.pickMeasure(measure, event.modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
        if (event.button() != Qt::RightButton)
            return false;
        QMenu menu(&canvas);
        QMenu* from = menu.addMenu(localizedFormat("scores.signature.fromMeasure.menu", {measure}));
        const auto checked = MeasureStripCell::checkedSignature(editor_.signatureAt(measure));
        const auto& common = TimeSignature::common();
        for (std::size_t i = 0; i < common.size(); ++i) {
            // The index is compared with an optional, so if the signature in force is not among
            // the common ones, no entry matches and none is checked.
            QAction* action = from->addAction(QString::fromStdString(common[i].label()));
            // Only the signature in force wears a check mark; the others are plain texts.
            action->setCheckable(checked == i);
            action->setChecked(checked == i);
            // The signature and measure are copied into the handler, which therefore needs neither
            // the loop variable nor the line record when it runs.
            QObject::connect(action, &QAction::triggered, &canvas, [this, signature = common[i], measure] {
                editor_.changeSignature(signature, measure);
            });
        }
        // This blocks until the menu closes, which is why the menu can live on the stack.
        menu.exec(event.globalPosition().toPoint());
        return true;
    }
    return false;
}

} // namespace qv
