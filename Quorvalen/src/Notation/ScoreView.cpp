#include "Notation/ScoreView.h"

#include "Notation/LinePlanner.h"
#include "Notation/PlayheadMark.h"
#include "Notation/ScorePlayheadClock.h"
#include "Notation/ScreenPageLayout.h"
#include "Notation/SectionBands.h"
#include "Notation/StaffDrawing.h"
#include "Notation/TabDrawing.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/BusySpinner.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenModels/Engraving/ChordTimeline.h"
#include "QuorvalenModels/Engraving/DrumVisibility.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>

namespace qv {

namespace {

constexpr double screenScale = 0.72;
constexpr double lineGap = 16;
constexpr double margin = 12;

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
    const auto& marks = score.marks.byMeasure();
    const auto first = marks.lower_bound(range.lower);
    const auto last = range.upper < range.lower ? first : marks.upper_bound(range.upper);
    for (auto entry = first; entry != last; ++entry) {
        const auto& [number, mark] = *entry;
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
        setMinimumHeight(static_cast<int>(std::ceil(height + margin)));
        update();
    }

protected:
    // A click on a staff or a tablature tells the view the written time under it.
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPointF at = event->position();
        // The line whose top lies at or above the pointer and whose bottom lies below it.
        const auto i = static_cast<std::size_t>(std::upper_bound(bottoms_.begin(), bottoms_.end(), at.y())
                                                - bottoms_.begin());
        if (i < tops_.size() && at.y() >= tops_[i]) {
            const auto& line = view_.lines()[i];
            const double y = tops_[i];
            const double height = view_.lineHeights()[i];
            const double x = at.x() - margin;
            const double notation = y + height - notationHeight(line);
            const bool onStaff = showsStaff() && at.y() < notation + StaffDrawing::size(line.staff).height();
            const double time = onStaff || !showsTab() ? line.staff.timeAtX(x) : line.tab.timeAtX(x);
            emit view_.lineClicked(line.start + time);
            return;
        }
        QWidget::mousePressEvent(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), EngravingInk::screen().paper);
        const auto shown = view_.shownPlayhead();
        const auto playhead = shown ? view_.lineAtTime(*shown) : std::nullopt;
        const QColor color = BrandColor::accent().color(this, 0.85);
        // Only the lines in the exposed part: a long score scrolls most of them out of sight.
        const QRectF exposed = QRectF(event->rect()).adjusted(0, -margin, 0, margin);
        for (std::size_t i = firstLineEndingBelow(exposed.top());
             i < tops_.size() && tops_[i] <= exposed.bottom(); ++i) {
            const auto& line = view_.lines()[i];
            const bool here = playhead && playhead->first == i;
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
            }
            if (showsStaff()) {
                StaffDrawing::draw(painter, line.staff, EngravingInk::screen());
                if (here) {
                    const auto span = line.staff.cursorSpan(playhead->second);
                    PlayheadMark::draw(painter, {span.x, span.top, span.bottom}, line.staff.scale, color);
                }
                painter.translate(0, StaffDrawing::size(line.staff).height());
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
            }
            painter.restore();
        }
    }

private:
    bool showsStaff() const { return view_.display() != TranscriptionDisplay::tab; }
    bool showsTab() const { return view_.display() != TranscriptionDisplay::staff; }

    double notationHeight(const ScoreView::Line& line) const
    {
        return (showsStaff() ? StaffDrawing::size(line.staff).height() : 0)
               + (showsTab() ? TabDrawing::size(line.tab).height() : 0);
    }

    // The first line whose bottom lies at or below y: the lines stand in order down the page.
    std::size_t firstLineEndingBelow(double y) const
    {
        return static_cast<std::size_t>(std::lower_bound(bottoms_.begin(), bottoms_.end(), y)
                                        - bottoms_.begin());
    }

    ScoreView& view_;
    // Where each line of the view starts and ends down the page, as last laid out.
    std::vector<double> tops_;
    std::vector<double> bottoms_;
};

ScoreView::ScoreView(QWidget* parent) : QScrollArea(parent), canvas_(new ScoreViewCanvas(*this))
{
    setWidget(canvas_);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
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
}

ScoreView::~ScoreView()
{
    if (cancelLayout_)
        *cancelLayout_ = true;
}

void ScoreView::setScore(const Score& score)
{
    score_ = std::make_shared<const Score>(score);
    order_.emplace(score);
    relayout();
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
    const bool drums = DrumVisibility::drumsAreVisible();
    const ChordTimeline chords(score);
    std::vector<Line> lines;
    lines.reserve(systems.size());
    for (const ScoreSystem& system : systems) {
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
    placeProgress();
    if (viewport()->width() != laidOutWidth_) {
        relayout();
    }
}

void ScoreView::placeProgress()
{
    progress_->adjustSize();
    const QRect shown = viewport()->geometry();
    progress_->move(shown.left(), shown.bottom() + 1 - progress_->height());
}

void ScoreView::relayout()
{
    const bool background = score_ && score_->notes.size() >= backgroundNotes;
    // A long page always scrolls: with its scroll bar there from the start, the width its
    // first lines are laid out for stays when the rest comes.
    setVerticalScrollBarPolicy(background ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    laidOutWidth_ = viewport()->width();
    if (cancelLayout_) {
        *cancelLayout_ = true;
        cancelLayout_.reset();
    }
    ++layoutGeneration_;
    if (!score_) {
        setLayingOut(false);
        showPage({}, {}, {});
        return;
    }
    if (background) {
        // Started once the events of the moment have passed: a window being shown sets its
        // width more than once, and only the last one is laid out.
        setLayingOut(true);
        if (!layoutScheduled_) {
            layoutScheduled_ = true;
            QTimer::singleShot(0, this, [this] {
                layoutScheduled_ = false;
                startLayout();
            });
        }
        return;
    }
    setLayingOut(false);
    ScreenPageLayout::Request request{
        score_,
        std::max(LinePlanner::minimumLineWidth, double(laidOutWidth_) - 2 * margin),
        double(score_->modified.time_since_epoch().count()),
        DrumVisibility::drumsAreVisible(),
        display_,
        std::move(memo_),
        0};
    const std::atomic<bool> never{false};
    std::optional<ScreenPageLayout::Page> page = ScreenPageLayout::layOut(request, {}, never);
    memo_ = std::move(request.memo);
    showPage(std::move(page->lines), std::move(page->bands), std::move(page->heights));
}

void ScoreView::startLayout()
{
    if (!layingOut_ || !score_)
        return;
    const double width = std::max(LinePlanner::minimumLineWidth, double(laidOutWidth_) - 2 * margin);
    // Enough lines for the window's height, however short they are.
    const auto opening = static_cast<std::size_t>(std::clamp(viewport()->height() / 60 + 2, 4, 40));
    ScreenPageLayout::Request request{score_,
                                      width,
                                      double(score_->modified.time_since_epoch().count()),
                                      DrumVisibility::drumsAreVisible(),
                                      display_,
                                      memo_,
                                      opening};
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    cancelLayout_ = cancel;
    const std::uint64_t generation = layoutGeneration_;
    const std::weak_ptr<int> alive = alive_;
    ScoreView* view = this;
    QThreadPool::globalInstance()->start([request, cancel, generation, alive, view]() mutable {
        // Each step reaches the view through the main thread's event queue, and only while
        // the view is there and still wants this layout.
        const auto deliver = [&](std::function<void(ScoreView&)> step) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [alive, view, generation, step = std::move(step)] {
                    if (alive.lock() && view->layoutGeneration_ == generation)
                        step(*view);
                },
                Qt::QueuedConnection);
        };
        ScreenPageLayout::Report report;
        report.opening = [&](ScreenPageLayout::Page page) {
            deliver([page = std::move(page)](ScoreView& shown) mutable {
                shown.showPage(std::move(page.lines), std::move(page.bands), std::move(page.heights));
            });
        };
        report.progress = [&](std::size_t done, std::size_t all) {
            deliver([done, all](ScoreView& shown) { shown.showProgress(done, all); });
        };
        std::optional<ScreenPageLayout::Page> page = ScreenPageLayout::layOut(request, report, *cancel);
        if (!page)
            return;
        deliver([page = std::move(*page), memo = std::move(request.memo)](ScoreView& shown) mutable {
            shown.memo_ = std::move(memo);
            shown.cancelLayout_.reset();
            shown.setLayingOut(false);
            shown.showPage(std::move(page.lines), std::move(page.bands), std::move(page.heights));
        });
    });
}

void ScoreView::showPage(std::vector<Line> lines, std::vector<LineBands> bands, std::vector<double> heights)
{
    lines_ = std::move(lines);
    bands_ = std::move(bands);
    heights_ = std::move(heights);
    applyStillPlayhead();
    canvas_->updateHeight();
    emit pageChanged();
}

void ScoreView::setLayingOut(bool layingOut)
{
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
    placeProgress();
}

} // namespace qv
