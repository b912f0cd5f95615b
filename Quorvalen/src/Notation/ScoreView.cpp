#include "Notation/ScoreView.h"

#include "Notation/LinePlanner.h"
#include "Notation/PlayheadMark.h"
#include "Notation/ScorePlayheadClock.h"
#include "Notation/ScoreViewAccessible.h"
#include "Notation/SectionBands.h"
#include "Notation/SectionBandsLayer.h"
#include "Notation/SectionChip.h"
#include "Notation/StaffDrawing.h"
#include "Notation/TabDrawing.h"

#include "QuorvalenModels/Engraving/DrumVisibility.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStringList>
#include <QToolTip>

#include <algorithm>

namespace qv {

namespace {

constexpr double screenScale = 0.72;
constexpr double lineGap = 16;
// Between the parts of one line: its song form's bands, its staff and its tablature.
constexpr double partGap = 6;
// The plate the page lies on pads it: the lines use the whole width of the view.
constexpr double margin = 0;

double repeatHeadroom(const Score& score)
{
    const auto& marks = score.marks.byMeasure();
    const bool repeats =
        std::any_of(marks.begin(), marks.end(), [](const auto& entry) { return entry.second.repeatStart; });
    return repeats ? RepeatBarEngraving::headroom : 0;
}

/// The repeat bars of the system's measures: a start at the first bar line of a measure
/// that opens a repeat, an end at the last bar line of one that closes it.
void addRepeats(ScoreView::Line& line, const Score& score, const ScoreSystem& system)
{
    const double measure = score.tempo.secondsPerMeasure();
    const MeasureRange range = system.measureRange(measure);
    for (const auto& [number, mark] : score.marks.byMeasure()) {
        if (number < range.lower || number > range.upper) {
            continue;
        }
        if (mark.repeatStart) {
            line.staff.repeatStarts.push_back(system.measureOffset(number, measure));
        }
        if (mark.repeatEnd) {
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

    void updateHeight()
    {
        double height = margin;
        for (std::size_t i = 0; i < view_.lines().size(); ++i) {
            height += lineHeight(i) + lineGap;
        }
        height += trailingHeight();
        setMinimumHeight(static_cast<int>(std::ceil(height + margin)));
        update();
    }

    // The top of each line and, after the last, the top of the trailing block.
    double lineTop(std::size_t index) const
    {
        double y = margin;
        for (std::size_t i = 0; i < index && i < view_.lines().size(); ++i)
            y += lineHeight(i) + lineGap;
        return y;
    }

    // The song form's bands, then the decor's band over the line.
    double sectionBandsHeight(std::size_t index) const
    {
        if (index >= view_.bands().size())
            return 0;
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
        double y = margin;
        for (std::size_t i = 0; i < view_.lines().size(); ++i) {
            const auto& line = view_.lines()[i];
            const double height = lineHeight(i);
            if (at.y() >= y && at.y() < y + height) {
                const double x = at.x() - margin;
                const double notation = y + aboveHeight(i);
                // The bands over and under a line take no clicks.
                if (at.y() < notation || at.y() >= notation + notationHeight(line))
                    break;
                const bool onStaff =
                    showsStaff() && at.y() < notation + StaffDrawing::size(line.staff).height() + partGap / 2;
                const double time = onStaff || !showsTab() ? line.staff.timeAtX(x) : line.tab.timeAtX(x);
                emit view_.lineClicked(line.start + time);
                return;
            }
            y += height + lineGap;
        }
        QWidget::mousePressEvent(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), EngravingInk::screen().paper);
        const auto shown = view_.shownPlayhead();
        const auto playhead = shown ? view_.lineAtTime(*shown) : std::nullopt;
        // The ink's own accent: the paper is the same in either appearance.
        const QColor color = EngravingInk::screen().accent;
        // Only the lines in the exposed part: a long score scrolls most of them out of sight.
        const QRectF exposed = QRectF(event->rect()).adjusted(0, -margin, 0, margin);
        double y = margin;
        for (std::size_t i = 0; i < view_.lines().size(); ++i) {
            const auto& line = view_.lines()[i];
            const bool here = playhead && playhead->first == i;
            const double height = lineHeight(i);
            if (y > exposed.bottom() || y + height < exposed.top()) {
                y += height + lineGap;
                continue;
            }
            painter.save();
            painter.translate(margin, y);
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
                    const auto span = line.staff.cursorSpan(playhead->second);
                    PlayheadMark::draw(painter, {span.x, span.top, span.bottom}, line.staff.scale, color);
                }
                painter.translate(0, StaffDrawing::size(line.staff).height() + (showsTab() ? partGap : 0));
            }
            if (showsTab()) {
                TabDrawing::draw(painter, line.tab, EngravingInk::screen());
                if (here) {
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
            y += height + lineGap;
        }
        if (view_.decor() != nullptr && y <= exposed.bottom()) {
            painter.translate(margin, y);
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
            return true;
        }
        return QWidget::event(event);
    }

private:
    bool showsStaff() const { return view_.display() != TranscriptionDisplay::tab; }
    bool showsTab() const { return view_.display() != TranscriptionDisplay::staff; }

    double notationHeight(const ScoreView::Line& line) const
    {
        return (showsStaff() ? StaffDrawing::size(line.staff).height() : 0)
               + (showsStaff() && showsTab() ? partGap : 0)
               + (showsTab() ? TabDrawing::size(line.tab).height() : 0);
    }

    double lineHeight(std::size_t index) const
    {
        return aboveHeight(index) + notationHeight(view_.lines()[index]) + decorBelow(index);
    }

    // The help of a mark of the band over a line.
    std::optional<QString> helpAt(QPoint point) const
    {
        if (view_.decor() == nullptr)
            return std::nullopt;
        for (std::size_t i = 0; i < view_.lines().size(); ++i) {
            const ScoreView::LineFrames frames = view_.frames(i);
            if (frames.above.contains(point))
                return view_.decor()->helpAbove(i, QPointF(point) - frames.above.topLeft());
        }
        return std::nullopt;
    }

    friend class ScoreView;

    ScoreView& view_;
};

ScoreView::ScoreView(QWidget* parent) : QScrollArea(parent), canvas_(new ScoreViewCanvas(*this))
{
    // The page's bands and lyrics speak through the widget that paints them.
    static const bool spoken = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            auto* canvas = dynamic_cast<ScoreViewCanvas*>(object);
            return canvas != nullptr ? new ScoreViewAccessible(canvas, &canvas->view()) : nullptr;
        });
        return true;
    }();
    (void)spoken;
    setWidget(canvas_);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
}

ScoreView::~ScoreView() = default;

void ScoreView::setScore(const Score& score)
{
    score_ = score;
    order_.emplace(score);
    relayout();
}

void ScoreView::setDecor(std::unique_ptr<Decor> decor)
{
    decor_ = std::move(decor);
    relayout();
}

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

std::vector<ScoreView::Decor::Spoken> ScoreView::spokenParts() const
{
    std::vector<Decor::Spoken> parts;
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
                parts.push_back({chips[c].translated(at), SectionChip::text(section.label, section.passes)});
            }
            if (!bands_[i].sections.empty())
                at.ry() += SectionBands::bandHeight;
            QStringList titles;
            for (const SectionBands::EndingMark& mark : bands_[i].endings)
                titles << mark.title;
            if (!titles.isEmpty())
                parts.push_back({QRectF(at, QSizeF(canvas_->contentWidth(), SectionBands::bandHeight)),
                                 titles.join(QLatin1Char(' '))});
        }
        if (decor_ != nullptr) {
            const LineFrames framed = frames(i);
            place(decor_->spokenAbove(i), framed.above.topLeft());
            place(decor_->spokenBelow(i), framed.below.topLeft());
        }
    }
    if (decor_ != nullptr)
        place(decor_->spokenTrailing(canvas_->contentWidth()),
              QPointF(margin, canvas_->lineTop(lines_.size())));
    return parts;
}

void ScoreView::setStillPlayhead(std::optional<double> written)
{
    if (stillPlayhead_ == written)
        return;
    stillPlayhead_ = written;
    applyStillPlayhead();
    canvas_->update();
}

void ScoreView::applyStillPlayhead()
{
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
    display_ = display;
    relayout();
}

StaffRenderer ScoreView::staffBase(const Score& score)
{
    StaffMetrics metrics = StaffMetrics::standard();
    metrics.minimumVerticalPadding = 10;
    metrics.noteLeadIn = 16 + repeatHeadroom(score);
    return StaffRenderer::forScore(score, metrics, screenScale);
}

TabRenderer ScoreView::tabBase(const Score& score)
{
    TabMetrics metrics = TabMetrics::standard();
    metrics.verticalPadding = 8;
    metrics.noteLeadIn = 16 + repeatHeadroom(score);
    return TabRenderer::forScore(score, metrics, screenScale);
}

std::vector<ScoreView::Line> ScoreView::linesFor(const Score& score, const std::vector<ScoreSystem>& systems)
{
    return linesFor(score, systems, staffBase(score), tabBase(score));
}

std::vector<ScoreView::Line> ScoreView::linesFor(const Score& score, const std::vector<ScoreSystem>& systems,
                                                 StaffRenderer staff, TabRenderer tab)
{
    // Every line takes its notes from its system: the base renderers need none of their own.
    staff.notes.clear();
    tab.notes.clear();
    const bool drums = DrumVisibility::drumsAreVisible();
    std::vector<Line> lines;
    lines.reserve(systems.size());
    for (const ScoreSystem& system : systems) {
        Line line{staff.applyingVarying(system.varying).applyingSystem(system).applyingGrid(system, score),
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
    connect(clock_, &ScorePlayheadClock::playingChanged, canvas_, qOverload<>(&QWidget::update));
}

std::optional<std::pair<std::size_t, double>> ScoreView::lineAtTime(double t) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto& line = lines_[i];
        const bool last = i + 1 == lines_.size();
        if (t >= line.start - 1e-9
            && (t < line.start + line.duration - 1e-9 || (last && t <= line.start + line.duration)))
            return std::pair{i, t - line.start};
    }
    return std::nullopt;
}

std::optional<double> ScoreView::shownPlayhead() const
{
    if (clock_ == nullptr || !clock_->isPlaying() || (playsHere_ && !playsHere_()))
        return std::nullopt;
    return order_ ? order_->writtenTime(clock_->position()) : clock_->position();
}

void ScoreView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (viewport()->width() != laidOutWidth_) {
        relayout();
    }
}

void ScoreView::relayout()
{
    laidOutWidth_ = viewport()->width();
    lines_.clear();
    bands_.clear();
    if (score_) {
        const double width =
            std::max(LinePlanner::minimumLineWidth, static_cast<double>(laidOutWidth_) - 2 * margin);
        const auto revision = static_cast<double>(score_->modified.time_since_epoch().count());
        const auto systems =
            LinePlanner::systems(*score_, width, revision, DrumVisibility::drumsAreVisible(), &memo_);
        lines_ = linesFor(*score_, systems);
        LinePlanner::justify(lines_, width);
        if (decor_ != nullptr)
            decor_->layOut(*score_, systems, lines_);
        applyStillPlayhead();
        // The song form shows over the lines of a score without marks of its own.
        if (SectionBandsLayer::showsOver(*score_)) {
            for (std::size_t i = 0; i < systems.size() && i < lines_.size(); ++i)
                bands_.push_back({SectionBands::sectionMarks(systems[i], *score_, lines_[i].tab),
                                  SectionBands::endingMarks(systems[i], *score_, lines_[i].tab)});
        }
        for (Line& line : lines_)
            showIn(line, display_);
    }
    canvas_->updateHeight();
}

} // namespace qv
