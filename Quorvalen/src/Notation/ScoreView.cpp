/*
 * Shows a score as a scrolling page of staff and tablature lines, which one canvas widget paints
 * from data held by the view. A new score, decor, display or viewport width goes through
 * relayout(), which lays a short score out at once and a long one on a pool thread. Both ways end
 * in showPage(), which replaces the lines, bands and heights together and has the canvas work out
 * its tops and bottoms again. Steps from the pool thread come back through the main thread's event
 * queue with the generation they were started for, and are dropped once that has moved on.
 * Playhead changes repaint the canvas without a new layout.
 */
#include "Notation/ScoreView.h"

#include "Notation/LinePlanner.h"
#include "Notation/PlayheadMark.h"
#include "Notation/ScorePlayheadClock.h"
#include "Notation/ScoreViewAccessible.h"
#include "Notation/ScreenPageLayout.h"
#include "Notation/SectionBands.h"
#include "Notation/SectionChip.h"
#include "Notation/StaffDrawing.h"
#include "Notation/TabDrawing.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/BusySpinner.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenModels/Engraving/ChordTimeline.h"
#include "QuorvalenModels/Engraving/DrumVisibility.h"
#include "QuorvalenModels/Engraving/RepeatBarEngraving.h"
#include "QuorvalenModels/Score/ScoreLimits.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <new>

namespace qv {

namespace {

constexpr double screenScale = 0.72;
// Room between two lines of the page; partGap is the room within a line, between staff and
// tablature and after the song form's bands.
constexpr double lineGap = 16;
constexpr double partGap = ScoreView::partGap;
// The plate the page lies on pads it: the lines use the whole width of the view.
constexpr double margin = 0;

/// The repeat bars of the system's measures: a start at the first bar line of a measure
/// that opens a repeat, an end at the last bar line of one that closes it.
void addRepeats(ScoreView::Line& line, const Score& score, const ScoreSystem& system)
{
    const double measure = score.tempo.secondsPerMeasure();
    const MeasureRange range = system.measureRange(measure);
    const auto& marks = score.marks.byMeasure();
    const auto first = marks.lower_bound(range.lower);
    // An empty range must give an empty loop. With lower 5, upper 3 and a mark on measure 4,
    // upper_bound(3) would stand before lower_bound(5), and the loop would run past it without
    // ever meeting its end.
    const auto last = range.upper < range.lower ? first : marks.upper_bound(range.upper);
    for (auto entry = first; entry != last; ++entry) {
        const auto& [number, mark] = *entry;
        if (mark.repeatStart) {
            line.staff.repeatStarts.push_back(system.measureOffset(number, measure));
        }
        if (mark.repeatEnd) {
            // The system's last measure ends where the system does, since the next measure is not
            // on this line. On a line of measures 5 to 8, an end on 6 takes the offset of 7, and
            // an end on 8 takes the system's duration.
            const double end =
                number == range.upper ? system.duration : system.measureOffset(number + 1, measure);
            line.staff.repeatEnds.push_back(end);
        }
    }
    line.tab.repeatStarts = line.staff.repeatStarts;
    line.tab.repeatEnds = line.staff.repeatEnds;
}

} // namespace

/// Paints the laid-out lines of its view, one below the other.
class ScoreViewCanvas : public QWidget {
public:
    explicit ScoreViewCanvas(ScoreView& view) : view_(view) {}

    ScoreView& view() const { return view_; }

    // To be called after each change of the view's lines or heights, since painting, clicks and
    // frames all rely on these tops. Heights of 200 and 150 give tops 0 and 216, bottoms 200 and
    // 366, and a trailing block at 382.
    void updateHeight()
    {
        tops_.clear();
        bottoms_.clear();
        double height = margin;
        for (const double line : view_.lineHeights()) {
            tops_.push_back(height);
            bottoms_.push_back(height + line);
            height += line + lineGap;
        }
        trailingTop_ = height;
        height += trailingHeight();
        // Rounded up so that a fractional height does not cut the last row of pixels. The scroll
        // area keeps the canvas at least this high, which is what makes the page scroll, and
        // minimumSizeHint() reads it back for a view that grows with its page.
        setMinimumHeight(static_cast<int>(std::ceil(height + margin)));
        update();
    }

    // The top of each line and, after the last, the top of the trailing block.
    double lineTop(std::size_t index) const { return index < tops_.size() ? tops_[index] : trailingTop_; }

    // The song form's bands, then the decor's band over the line.
    double sectionBandsHeight(std::size_t index) const
    {
        if (index >= view_.bands().size())
            return 0;
        // Sections and endings take one band each but share a single gap after them, and a line
        // with neither has no gap. The sum must stay equal to what paintEvent() moves down by, or
        // clicks and frames would miss what is painted.
        const double height = (view_.bands()[index].sections.empty() ? 0 : SectionBands::bandHeight)
                              + (view_.bands()[index].endings.empty() ? 0 : SectionBands::bandHeight);
        return height > 0 ? height + partGap : 0;
    }
    double decorAbove(std::size_t index) const
    {
        return view_.decor() != nullptr ? view_.decor()->heightAbove(index) : 0;
    }
    double decorBelow(std::size_t index) const
    {
        return view_.decor() != nullptr ? view_.decor()->heightBelow(index) : 0;
    }
    double aboveHeight(std::size_t index) const { return sectionBandsHeight(index) + decorAbove(index); }
    // Never below 1, so that the decor is not asked to lay out for an empty or negative width
    // before the canvas has a size.
    double contentWidth() const { return std::max(1.0, width() - 2 * margin); }
    double trailingHeight() const
    {
        return view_.decor() != nullptr ? view_.decor()->trailingHeight(contentWidth()) : 0;
    }

protected:
    // A click on a staff or a tablature tells the view the written time under it.
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPointF at = event->position();
        // The line whose top lies at or above the pointer and whose bottom lies below it.
        const std::size_t i = lineUnder(at.y());
        if (i < tops_.size()) {
            const auto& line = view_.lines()[i];
            const double x = at.x() - margin;
            // Staff and tablature start under the song form's bands and the decor's upper band,
            // which is where paintEvent() has moved to when it draws them.
            const double notation = tops_[i] + aboveHeight(i);
            // The bands over and under a line take no clicks.
            if (at.y() >= notation && at.y() < notation + notationHeight(line)) {
                // The gap between staff and tablature is shared: its upper half counts as the
                // staff, its lower half as the tablature.
                const bool onStaff =
                    showsStaff() && at.y() < notation + StaffDrawing::size(line.staff).height() + partGap / 2;
                // Each renderer turns x into a time by its own spacing, so the part under the
                // pointer must answer. When the staff stands alone it answers for its whole
                // height, whatever onStaff says.
                const double time = onStaff || !showsTab() ? line.staff.timeAtX(x) : line.tab.timeAtX(x);
                // The renderers count from the start of their line; adding it gives the time in
                // the written score.
                emit view_.lineClicked(line.start + time);
                return;
            }
        }
        // The base class ignores the press, so a click outside the notation goes on to the parent
        // widget.
        QWidget::mousePressEvent(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), EngravingInk::screen().paper);
        const auto shown = view_.shownPlayhead();
        // Pairs the line's index with the time from that line's start, the form in which the
        // renderers take it.
        const auto playhead = shown ? view_.lineAtTime(*shown) : std::nullopt;
        // The ink's own accent: the paper is the same in either appearance.
        const QColor color = EngravingInk::screen().accent;
        // Only the lines in the exposed part: a long score scrolls most of them out of sight.
        const QRectF exposed = QRectF(event->rect()).adjusted(0, -margin, 0, margin);
        // The search skips the lines above the exposed part, and the loop ends at the first line
        // that starts under it, so the cost follows what is exposed and not the length of the
        // score.
        for (std::size_t i = firstLineEndingBelow(exposed.top());
             i < tops_.size() && tops_[i] <= exposed.bottom(); ++i) {
            const auto& line = view_.lines()[i];
            const bool here = playhead && playhead->first == i;
            // The moves made while going down a line add up; restoring the painter brings it back
            // to the canvas origin for the next line's own top.
            painter.save();
            painter.translate(margin, tops_[i]);
            if (i < view_.bands().size()) {
                const auto& bands = view_.bands()[i];
                if (!bands.sections.empty()) {
                    SectionBands::paintSections(painter, bands.sections, this);
                    painter.translate(0, SectionBands::bandHeight);
                }
                if (!bands.endings.empty()) {
                    SectionBands::paintEndings(painter, bands.endings, EngravingInk::screen().primary);
                    painter.translate(0, SectionBands::bandHeight);
                }
                if (!bands.sections.empty() || !bands.endings.empty())
                    painter.translate(0, partGap);
            }
            if (const ScoreView::Decor* decor = view_.decor()) {
                decor->paintAbove(painter, i);
                painter.translate(0, decor->heightAbove(i));
            }
            if (showsStaff()) {
                StaffDrawing::draw(painter, line.staff, EngravingInk::screen());
                if (here) {
                    // The mark goes on before the painter moves past the staff, and in unscaled
                    // coordinates, as PlayheadMark::draw() applies the line's scale itself.
                    const auto span = line.staff.cursorSpan(playhead->second);
                    PlayheadMark::draw(painter, {span.x, span.top, span.bottom}, line.staff.scale, color);
                }
                painter.translate(0, StaffDrawing::size(line.staff).height() + (showsTab() ? partGap : 0));
            }
            if (showsTab()) {
                TabDrawing::draw(painter, line.tab, EngravingInk::screen());
                if (here) {
                    // A tuning without strings gives -1 here, which is raised to 0 below, so the
                    // mark then spans the 6 units on either side of string 0.
                    const auto last = static_cast<std::int64_t>(line.tab.tuning.strings.size()) - 1;
                    PlayheadMark::draw(painter,
                                       {line.tab.xPosition(playhead->second), line.tab.yOfString(0) - 6,
                                        line.tab.yOfString(std::max<std::int64_t>(last, 0)) + 6},
                                       line.tab.scale, color);
                }
                painter.translate(0, TabDrawing::size(line.tab).height());
            }
            if (const ScoreView::Decor* decor = view_.decor())
                decor->paintBelow(painter, i);
            painter.restore();
        }
        // The painter is back at the canvas origin here, as each line restored it. The block is
        // painted after the lines and lies under the last one.
        if (view_.decor() != nullptr && trailingTop_ <= exposed.bottom()) {
            painter.translate(margin, trailingTop_);
            view_.decor()->paintTrailing(painter, contentWidth());
        }
    }

    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            if (const auto text = helpAt(help->pos()))
                QToolTip::showText(help->globalPos(), *text, this);
            else
                QToolTip::hideText();
            // The event is handled even when there is no help under the pointer: a text left from
            // another mark has just been hidden.
            return true;
        }
        return QWidget::event(event);
    }

private:
    bool showsStaff() const { return view_.display() != TranscriptionDisplay::tab; }
    bool showsTab() const { return view_.display() != TranscriptionDisplay::staff; }

    // The height of what paintEvent() draws between the decor's bands, with the gap counted only
    // when both parts show. Clicks and the place of the lower frame depend on the two agreeing.
    double notationHeight(const ScoreView::Line& line) const
    {
        return (showsStaff() ? StaffDrawing::size(line.staff).height() : 0)
               + (showsStaff() && showsTab() ? partGap : 0)
               + (showsTab() ? TabDrawing::size(line.tab).height() : 0);
    }

    // The first line whose bottom lies at or below y: the lines stand in order down the page.
    std::size_t firstLineEndingBelow(double y) const
    {
        return static_cast<std::size_t>(std::lower_bound(bottoms_.begin(), bottoms_.end(), y)
                                        - bottoms_.begin());
    }

    // The line that holds y, or the number of lines when none does.
    std::size_t lineUnder(double y) const
    {
        const auto i = static_cast<std::size_t>(std::upper_bound(bottoms_.begin(), bottoms_.end(), y)
                                                - bottoms_.begin());
        return i < tops_.size() && y >= tops_[i] ? i : tops_.size();
    }

    // The help of a mark of the band over a line.
    std::optional<QString> helpAt(QPoint point) const
    {
        if (view_.decor() == nullptr)
            return std::nullopt;
        const std::size_t i = lineUnder(point.y());
        if (i >= tops_.size())
            return std::nullopt;
        // A line without room above it has no upper frame to hold the point. The decor is asked in
        // coordinates that start at its own band's corner.
        const ScoreView::LineFrames frames = view_.frames(i);
        if (frames.above.contains(point))
            return view_.decor()->helpAbove(i, QPointF(point) - frames.above.topLeft());
        return std::nullopt;
    }

    // frames() in the view needs the private notationHeight().
    friend class ScoreView;

    // The lines are read from the view at each use and not copied, while the tops and bottoms
    // below are kept. An index found in them is valid for the view's lines as long as
    // updateHeight() has followed the last change.
    ScoreView& view_;
    // Where each line of the view starts and ends down the page, as last laid out, and where
    // the block after the last line starts.
    std::vector<double> tops_;
    std::vector<double> bottoms_;
    double trailingTop_ = margin;
};

ScoreView::ScoreView(QWidget* parent) : QScrollArea(parent), canvas_(new ScoreViewCanvas(*this))
{
    // The page's bands and lyrics speak through the widget that paints them.
    static const bool spoken = [] {
        // The static flag runs this once for the whole process, so further views do not add the
        // factory again. Null for other objects lets Qt go on to its other factories.
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            auto* canvas = dynamic_cast<ScoreViewCanvas*>(object);
            return canvas != nullptr ? new ScoreViewAccessible(canvas, &canvas->view()) : nullptr;
        });
        return true;
    }();
    (void)spoken;
    setWidget(canvas_);
    // The canvas takes the viewport's width, and its height follows the minimum set in
    // updateHeight().
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    // A child of the scroll area and not of the canvas, so it stays in its corner while the page
    // scrolls.
    progress_ = new QWidget(this);
    progress_->setObjectName(QStringLiteral("scoreLayoutProgress"));
    auto* row = new QHBoxLayout(progress_);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(8);
    row->addWidget(new BusySpinner(12, progress_));
    progressText_ =
        new TokenLabel(localized("partitions.engraving.started"), BrandType::font(BrandType::caption()),
                       BrandColor::textSecondary(), progress_);
    row->addWidget(progressText_);
    progress_->hide();
    // Above the page, in room kept for it, so that it shows wherever the page is scrolled.
    cutNotice_ =
        new TokenLabel(localizedFormat("partitions.engraving.cut", {std::int64_t(maximumMeasureNumber)}),
                       BrandType::font(BrandType::caption()), BrandColor::textSecondary(), this);
    cutNotice_->setObjectName(QStringLiteral("scoreCutNotice"));
    cutNotice_->setContentsMargins(12, 6, 12, 6);
    cutNotice_->setWordWrap(true);
    cutNotice_->hide();
}

// The flag is shared with the pool task, which may outlive the view. Raising it asks the layout to
// stop; steps already queued test the alive token before they touch the view.
ScoreView::~ScoreView()
{
    if (cancelLayout_)
        *cancelLayout_ = true;
}

void ScoreView::setScore(const Score& score)
{
    // A shared, constant copy: a layout on the pool thread keeps reading its own score while the
    // view goes on to another.
    score_ = std::make_shared<const Score>(score);
    order_.emplace(score);
    // Shown or hidden before it is placed, since placeCutNotice() gives a hidden notice no height
    // and the page no room above.
    cutNotice_->setVisible(score.reachesPastLastMeasure());
    placeCutNotice();
    relayout();
}

void ScoreView::setDecor(std::unique_ptr<Decor> decor)
{
    // The bands' heights are part of the lines' heights, so a new decor, or none, needs the page
    // laid out again.
    decor_ = std::move(decor);
    relayout();
}

// Where the decor's two bands of a line lie, in canvas coordinates. A band that takes no height,
// or a line past the last, leaves its frame empty. The notation's height separates the two, so the
// lower one moves with the display.
ScoreView::LineFrames ScoreView::frames(std::size_t line) const
{
    LineFrames frames;
    if (line >= lines_.size())
        return frames;
    const double top = canvas_->lineTop(line) + canvas_->sectionBandsHeight(line);
    const double width = canvas_->contentWidth();
    if (const double above = canvas_->decorAbove(line); above > 0)
        frames.above = QRectF(margin, top, width, above);
    if (const double below = canvas_->decorBelow(line); below > 0)
        frames.below = QRectF(margin, top + canvas_->decorAbove(line) + canvas_->notationHeight(lines_[line]),
                              width, below);
    return frames;
}

// Lists what the page has to say, line by line from the top, each part with its area in canvas
// coordinates. The positions must follow the order in which paintEvent() stacks the bands.
std::vector<ScoreView::Decor::Spoken> ScoreView::spokenParts() const
{
    std::vector<Decor::Spoken> parts;
    // The decor gives areas from its own band's corner; they are moved to where that band lies on
    // the canvas.
    const auto place = [&parts](std::vector<Decor::Spoken> spoken, QPointF origin) {
        for (Decor::Spoken& part : spoken)
            parts.push_back({part.area.translated(origin), std::move(part.text)});
    };
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // The song form's chips say their names; the ending band is one element saying its
        // endings' pass numbers.
        QPointF at(margin, canvas_->lineTop(i));
        if (i < bands_.size()) {
            const auto chips = SectionBands::chipRects(bands_[i].sections);
            for (std::size_t c = 0; c < chips.size() && c < bands_[i].sections.size(); ++c) {
                const auto& section = bands_[i].sections[c].section;
                parts.push_back({chips[c].translated(at), SectionChip::name(section.label, section.passes)});
            }
            // The endings stand one band lower when the line has sections as well, as they are
            // painted.
            if (!bands_[i].sections.empty())
                at.ry() += SectionBands::bandHeight;
            QStringList titles;
            for (const SectionBands::EndingMark& mark : bands_[i].endings)
                titles << mark.title;
            if (!titles.isEmpty())
                parts.push_back({QRectF(at, QSizeF(canvas_->contentWidth(), SectionBands::bandHeight)),
                                 titles.join(QLatin1Char(' '))});
        }
        // The staff and the tablature say nothing of their own: the page's one element
        // speaks the note at the playhead and steps from note to note.
        if (decor_ != nullptr) {
            const LineFrames framed = frames(i);
            place(decor_->spokenAbove(i), framed.above.topLeft());
            place(decor_->spokenBelow(i), framed.below.topLeft());
        }
    }
    // Past the last line, lineTop() gives the top of the trailing block.
    if (decor_ != nullptr)
        place(decor_->spokenTrailing(canvas_->contentWidth()),
              QPointF(margin, canvas_->lineTop(lines_.size())));
    return parts;
}

void ScoreView::setStillPlayhead(std::optional<double> written)
{
    if (stillPlayhead_ == written)
        return;
    // The lines keep their places, so the new time is handed to the renderers and the canvas
    // repainted without a layout.
    stillPlayhead_ = written;
    applyStillPlayhead();
    canvas_->update();
}

void ScoreView::applyStillPlayhead()
{
    // The bounds are those of lineAtTime(), so for lines that follow on from each other one line
    // at most holds the mark. With lines from 0 to 8 and 8 to 16, a time of 8 is 0 on the second;
    // the tolerance also sends 7.9999999995 there rather than to the end of the first.
    for (Line& line : lines_) {
        std::optional<double> local;
        if (stillPlayhead_ && *stillPlayhead_ >= line.start - 1e-9
            && *stillPlayhead_ < line.start + line.duration - 1e-9)
            local = *stillPlayhead_ - line.start;
        line.staff.cursorTime = local;
        line.tab.cursorTime = local;
    }
}

void ScoreView::setDisplay(TranscriptionDisplay display)
{
    if (display == display_)
        return;
    display_ = display;
    // Showing or hiding a part changes the height of the lines, so a repaint would not do.
    relayout();
}

StaffRenderer ScoreView::staffBase(const Score& score)
{
    StaffMetrics metrics = StaffMetrics::standard();
    metrics.minimumVerticalPadding = 10;
    // The lead-in leaves room for repeat bars before the notes. Keep it equal to the one in
    // tabBase(), as the tablature stands right under the staff.
    metrics.noteLeadIn = 16 + RepeatBarEngraving::headroom(score.marks);
    return StaffRenderer::forScore(score, metrics, screenScale);
}

TabRenderer ScoreView::tabBase(const Score& score)
{
    TabMetrics metrics = TabMetrics::standard();
    metrics.verticalPadding = 8;
    metrics.noteLeadIn = 16 + RepeatBarEngraving::headroom(score.marks);
    return TabRenderer::forScore(score, metrics, screenScale);
}

std::vector<ScoreView::Line> ScoreView::linesFor(const Score& score, const std::vector<ScoreSystem>& systems)
{
    return linesFor(score, systems, staffBase(score), tabBase(score));
}

std::vector<ScoreView::Line> ScoreView::linesFor(const Score& score, const std::vector<ScoreSystem>& systems,
                                                 StaffRenderer staff, TabRenderer tab)
{
    // Pointers into the caller's systems, used during this call and not kept by the lines made
    // from them.
    std::vector<const ScoreSystem*> held;
    held.reserve(systems.size());
    for (const ScoreSystem& system : systems)
        held.push_back(&system);
    return linesFor(score, held, std::move(staff), std::move(tab));
}

std::vector<ScoreView::Line> ScoreView::linesFor(const Score& score,
                                                 const std::vector<const ScoreSystem*>& systems,
                                                 StaffRenderer staff, TabRenderer tab)
{
    const bool drums = DrumVisibility::drumsAreVisible();
    // Built once from the whole score and used for each system's staff; the tablature takes no
    // chords.
    const ChordTimeline chords(score);
    std::vector<Line> lines;
    lines.reserve(systems.size());
    for (const ScoreSystem* held : systems) {
        const ScoreSystem& system = *held;
        // The two bases serve each system in turn, so whatever belongs to one line must be set on
        // the line and not on them.
        Line line{staff.applyingVarying(system.varying).applyingSystem(system).applyingGrid(system, chords),
                  tab.applyingVarying(system.varying).applyingSystem(system), system.start, system.duration};
        if (drums) {
            line.staff.drums = system.drums;
            line.tab.drums = system.drums;
        }
        addRepeats(line, score, system);
        lines.push_back(std::move(line));
    }
    return lines;
}

// Changes the line in place, and the drums it clears from the tablature do not come back with a
// later call. Another display therefore needs lines made anew, as setDisplay() does through
// relayout().
void ScoreView::showIn(Line& line, TranscriptionDisplay display)
{
    // Under a staff the drum line stands once, above the staff, as on printed pages.
    const bool both = display == TranscriptionDisplay::both;
    if (both)
        line.tab.drums.clear();
    line.staff.showsTechniqueBand = !both;
}

void ScoreView::setPlayheadClock(const ScorePlayheadClock* clock, std::function<bool()> playsHere)
{
    if (clock_ != nullptr)
        disconnect(clock_, nullptr, this, nullptr);
    clock_ = clock;
    playsHere_ = std::move(playsHere);
    if (clock_ == nullptr)
        return;
    // The moving mark is redrawn; the page stays where the user scrolled it.
    connect(clock_, &ScorePlayheadClock::positionChanged, canvas_, qOverload<>(&QWidget::update));
    // Once the clock stops, shownPlayhead() gives nothing, and this repaint takes the last mark
    // off the page.
    connect(clock_, &ScorePlayheadClock::playingChanged, canvas_, qOverload<>(&QWidget::update));
}

std::optional<std::pair<std::size_t, double>> ScoreView::lineAtTime(double t) const
{
    // A time on a boundary belongs to the later line; the end of the last line is on none.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto& line = lines_[i];
        if (t >= line.start - 1e-9 && t < line.start + line.duration - 1e-9)
            return std::pair{i, t - line.start};
    }
    return std::nullopt;
}

// Nothing is shown without a clock, while it stands still, or when playsHere_ says that another
// score is playing; leaving that function empty counts as yes.
std::optional<double> ScoreView::shownPlayhead() const
{
    if (clock_ == nullptr || !clock_->isPlaying() || (playsHere_ && !playsHere_()))
        return std::nullopt;
    // The clock runs in playback time, while the lines are placed by written time; the order made
    // in setScore() turns one into the other.
    return order_ ? order_->writtenTime(clock_->position()) : clock_->position();
}

// A view that grows asks for its page's full height and leaves the scrolling up and down to
// whatever holds it, so its own vertical bar goes.
void ScoreView::setGrowsWithPage(bool grows)
{
    growsWithPage_ = grows;
    setVerticalScrollBarPolicy(grows ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    updateGeometry();
}

QSize ScoreView::sizeHint() const
{
    if (!growsWithPage_)
        return QScrollArea::sizeHint();
    return {QScrollArea::sizeHint().width(), minimumSizeHint().height()};
}

QSize ScoreView::minimumSizeHint() const
{
    if (!growsWithPage_)
        return QScrollArea::minimumSizeHint();
    const QScrollBar* across = horizontalScrollBar();
    // Asked relative to this view, so the bar is counted even while the window is not shown.
    // Without its height the bar would cover the foot of the page.
    const int below = across->isVisibleTo(this) ? across->sizeHint().height() : 0;
    // The top margin is the room of the cut notice. Leaving out any of these terms would make the
    // viewport shorter than the canvas with no vertical bar to reach the rest.
    return {QScrollArea::minimumSizeHint().width(),
            canvas_->minimumHeight() + viewportMargins().top() + 2 * frameWidth() + below};
}

void ScoreView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    placeCutNotice();
    placeProgress();
    // A change of height moves the notice and the progress but breaks no line differently, so only
    // a new width costs a layout.
    if (viewport()->width() != laidOutWidth_) {
        relayout();
    }
}

void ScoreView::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    // Takes up the layout that relayout() put off while the view was hidden, now with its final
    // width and settings.
    if (layoutPending_)
        relayout();
}

void ScoreView::placeCutNotice()
{
    const int width = std::max(1, this->width() - 2 * frameWidth());
    const int height = cutNotice_->isVisibleTo(this) ? cutNotice_->heightForWidth(width) : 0;
    cutNotice_->setGeometry(frameWidth(), frameWidth(), width, height);
    // Setting the margins resizes the viewport, which leads back here through resizeEvent(); the
    // test ends that round once the height has settled.
    if (viewportMargins().top() != height) {
        setViewportMargins(0, height, 0, 0);
        if (growsWithPage_)
            updateGeometry();
    }
}

void ScoreView::placeProgress()
{
    progress_->adjustSize();
    const QRect shown = viewport()->geometry();
    // QRect::bottom() is the last row inside, hence the 1: in a viewport 600 high from 0, bottom()
    // is 599 and a box 30 high goes to 570.
    progress_->move(shown.left(), shown.bottom() + 1 - progress_->height());
}

void ScoreView::relayout()
{
    layoutPending_ = false;
    const bool background = score_ && score_->notes.size() >= backgroundNotes;
    // A long page always scrolls: with its scroll bar there from the start, the width its
    // first lines are laid out for stays when the rest comes.
    if (!growsWithPage_)
        setVerticalScrollBarPolicy(background ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    // Read after the scroll bar policy is set, since a bar that comes or goes changes the
    // viewport's width. resizeEvent() compares against this value.
    laidOutWidth_ = viewport()->width();
    if (cancelLayout_) {
        *cancelLayout_ = true;
        // The running task keeps its own hold on the flag, so letting go of it here is no loss.
        cancelLayout_.reset();
    }
    // The flag stops the work, but steps may already wait in the event queue; the new generation
    // has them dropped when they arrive. Both are needed.
    ++layoutGeneration_;
    if (!score_) {
        setLayingOut(false);
        showPage({}, {}, {}, {}, true);
        return;
    }
    if (background) {
        // Started once the events of the moment have passed: a window being shown sets its
        // width more than once, and only the last one is laid out.
        setLayingOut(true);
        // Several calls before the timer fires share one start, which then reads the latest score
        // and width.
        if (!layoutScheduled_) {
            layoutScheduled_ = true;
            QTimer::singleShot(0, this, [this] {
                layoutScheduled_ = false;
                // Running out of memory is turned into a failed layout here, as an exception must
                // not pass into Qt's event loop.
                try {
                    startLayout();
                } catch (const std::bad_alloc&) {
                    failLayout();
                }
            });
        }
        return;
    }
    // Hides the progress of a long layout that this one replaces, and makes a start still waiting
    // on the timer return at once.
    setLayingOut(false);
    // A view being built into a window that is not shown yet has neither its width nor all its
    // settings: its page is laid out once, when it shows, rather than for each of them.
    if (parentWidget() != nullptr && !isVisible()) {
        layoutPending_ = true;
        return;
    }
    // The 0 stands where startLayout() gives its number of opening lines: this page comes in one
    // piece. The memo is moved into the request and taken back once the layout has used it.
    ScreenPageLayout::Request request{
        score_,
        std::max(LinePlanner::minimumLineWidth, double(laidOutWidth_) - 2 * margin),
        double(score_->modified.time_since_epoch().count()),
        DrumVisibility::drumsAreVisible(),
        display_,
        std::move(memo_),
        0,
        decor_ != nullptr};
    // The layout runs to its end within this call and nothing can raise the flag meanwhile, so the
    // page is used without the test that the pool task makes.
    const std::atomic<bool> never{false};
    try {
        std::optional<ScreenPageLayout::Page> page = ScreenPageLayout::layOut(request, {}, never);
        memo_ = std::move(request.memo);
        showPage(std::move(page->lines), std::move(page->bands), std::move(page->heights), page->systems,
                 true);
    } catch (const std::bad_alloc&) {
        failLayout();
    }
}

void ScoreView::startLayout()
{
    // Since the timer was set, the long score may have given way to a short one or to none.
    if (!layingOut_ || !score_)
        return;
    const double width = std::max(LinePlanner::minimumLineWidth, double(laidOutWidth_) - 2 * margin);
    // Enough lines for the window's height, however short they are.
    const int shownHeight = growsWithPage_ ? window()->height() : viewport()->height();
    // A height of 900 gives 17 lines, 100 gives 3 raised to 4, and 3000 gives 52 cut to 40. A view
    // that grows is as high as its page, so the window's height is taken in its place.
    const auto opening = static_cast<std::size_t>(std::clamp(shownHeight / 60 + 2, 4, 40));
    // The memo is copied here, not moved: if this layout is cancelled, the view still has its own
    // for the next one.
    ScreenPageLayout::Request request{score_,
                                      width,
                                      double(score_->modified.time_since_epoch().count()),
                                      DrumVisibility::drumsAreVisible(),
                                      display_,
                                      memo_,
                                      opening,
                                      decor_ != nullptr};
    // A new flag for each run, so that starting a layout cannot clear the cancellation of the one
    // before it.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    cancelLayout_ = cancel;
    const std::uint64_t generation = layoutGeneration_;
    // The task holds no share in the view's life. It carries the plain pointer along but reads
    // through it on the main thread alone, after this token has been tested.
    const std::weak_ptr<int> alive = alive_;
    ScoreView* view = this;
    QThreadPool::globalInstance()->start([request, cancel, generation, alive, view]() mutable {
        // Each step reaches the view through the main thread's event queue, and only while
        // the view is there and still wants this layout.
        const auto deliver = [&](std::function<void(ScoreView&)> step) {
            // Sent to the application object, since the view may be destroyed before the step is
            // queued.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [alive, view, generation, step = std::move(step)] {
                    // The order matters: the generation is read from the view itself, so the view
                    // must first be known to exist.
                    if (!alive.lock() || view->layoutGeneration_ != generation)
                        return;
                    try {
                        step(*view);
                    } catch (const std::bad_alloc&) {
                        view->failLayout();
                    }
                },
                Qt::QueuedConnection);
        };
        ScreenPageLayout::Report report;
        // Shows the first lines while the rest is laid out. The page is marked as not whole, and
        // the progress stays up.
        report.opening = [&](ScreenPageLayout::Page page) {
            deliver([page = std::move(page)](ScoreView& shown) mutable {
                shown.showPage(std::move(page.lines), std::move(page.bands), std::move(page.heights),
                               page.systems, false);
            });
        };
        report.progress = [&](std::size_t done, std::size_t all) {
            deliver([done, all](ScoreView& shown) { shown.showProgress(done, all); });
        };
        std::optional<ScreenPageLayout::Page> page;
        try {
            page = ScreenPageLayout::layOut(request, report, *cancel);
        } catch (const std::bad_alloc&) {
            // What the layout had made is gone with its stack; the view is told on its thread.
            deliver([](ScoreView& shown) { shown.failLayout(); });
            return;
        }
        // No page means that the layout was cancelled; the view has already moved on, so there is
        // nothing to tell it.
        if (!page)
            return;
        deliver([page = std::move(*page), memo = std::move(request.memo)](ScoreView& shown) mutable {
            shown.memo_ = std::move(memo);
            shown.cancelLayout_.reset();
            // Ended before the page is shown, so that slots on pageChanged() find the view at
            // rest.
            shown.setLayingOut(false);
            shown.showPage(std::move(page.lines), std::move(page.bands), std::move(page.heights),
                           page.systems, true);
        });
    });
}

void ScoreView::showPage(std::vector<Line> lines, std::vector<LineBands> bands, std::vector<double> heights,
                         const std::vector<ScoreSystem>& systems, bool whole)
{
    // Lines, bands and heights are matched by index, so they are replaced together.
    lines_ = std::move(lines);
    bands_ = std::move(bands);
    heights_ = std::move(heights);
    // The bands over and under each line are laid out with the lines, on this thread: they
    // are the view's own.
    if (decor_ != nullptr && score_) {
        // Must come before the heights below are read, and is told whether more lines will follow
        // this page.
        decor_->layOut(*score_, systems, lines_, whole);
        for (std::size_t i = 0; i < heights_.size(); ++i)
            heights_[i] += decor_->heightAbove(i) + decor_->heightBelow(i);
    }
    // The lines are new and do not yet carry the still playhead.
    applyStillPlayhead();
    canvas_->updateHeight();
    if (growsWithPage_)
        updateGeometry();
    emit pageChanged();
}

// Leaves an empty page after memory has run out, whether in the layout or in showing its result.
// Raising the generation drops the steps of that layout still in the queue, which would otherwise
// fill the page again.
void ScoreView::failLayout()
{
    cancelLayout_.reset();
    ++layoutGeneration_;
    setLayingOut(false);
    lines_.clear();
    // clear() alone keeps the storage; shrinking asks for it to be given back while memory is
    // short.
    lines_.shrink_to_fit();
    bands_.clear();
    bands_.shrink_to_fit();
    heights_.clear();
    heights_.shrink_to_fit();
    canvas_->updateHeight();
    emit pageChanged();
    emit layoutFailed();
}

void ScoreView::setLayingOut(bool layingOut)
{
    // The text goes back to its opening words only when a layout begins from rest; one that
    // replaces another keeps the last count until new progress comes.
    if (layingOut && !layingOut_)
        progressText_->setText(localized("partitions.engraving.started"));
    layingOut_ = layingOut;
    progress_->setVisible(layingOut);
    if (layingOut) {
        placeProgress();
        progress_->raise();
    }
}

void ScoreView::showProgress(std::size_t done, std::size_t all)
{
    progressText_->setText(
        localizedFormat("partitions.engraving.progress", {std::int64_t(done), std::int64_t(all)}));
    // The new text may be wider or narrower, so the box is sized and placed again.
    placeProgress();
}

} // namespace qv
