/*
 * Lays the score out in lines, stacks them down the widget and turns pointer and key events into
 * calls on the editor. Every editor change runs decorate(), which goes back to layOut() when the
 * draft's revision or tuning is no longer the one laid out, and otherwise only refreshes
 * selection, cursor and positions. decorate() fills bands_, the rectangles that painting, hit
 * testing and dragging all share. A long score with no lines yet is laid out on a pool thread, and
 * layoutGeneration_ decides whether its result is still wanted.
 */
#include "ScoreEditor/ScoreEditorCanvas.h"

#include "Notation/EngravingInk.h"
#include "Notation/LinePlanner.h"
#include "Notation/PlayheadMark.h"
#include "Notation/ScorePlayheadClock.h"
#include "Notation/StaffDrawing.h"
#include "Notation/TabDrawing.h"
#include "ScoreEditor/CanvasPointer.h"
#include "ScoreEditor/RendererLineGeometry.h"
#include "ScoreEditor/ScoreCanvasAccessible.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/AccessibleValueText.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include "QuorvalenModels/Engraving/DrumVisibility.h"
#include "QuorvalenModels/Score/ScorePlayedOrder.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QThreadPool>
#include <QToolTip>

#include <cmath>
#include <new>
#include <set>
#include <vector>

namespace qv {

ScoreEditorCanvas::ScoreEditorCanvas(ScoreEditorController& editor, QWidget* parent)
    : QWidget(parent), editor_(editor)
{
    ScoreCanvasAccessible::install();
    setFocusPolicy(Qt::StrongFocus);
    lane_ = new LyricsLaneFields(editor_, *this);
    extras_.setLane(lane_);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The quick help names what the pointer is over: a measure strip or a line.
    setMouseTracking(true);
    // Exceptions must not leave a slot into Qt's event loop, so running out of memory while
    // decorating empties the canvas instead.
    connect(&editor_, &ScoreEditorController::changed, this, [this] {
        try {
            decorate();
        } catch (const std::bad_alloc&) {
            failLayout();
        }
        update();
        tellSpokenValue();
    });
    connect(&editor_, &ScoreEditorController::scoreFocusRequested, this,
            [this] { setFocus(Qt::OtherFocusReason); });
}

void ScoreEditorCanvas::tellSpokenValue()
{
    // With no assistive technology listening, the value is not even built, and spokenValue_ keeps
    // what was last announced.
    if (!QAccessible::isActive())
        return;
    QString value = editor_.accessibilityValue();
    AccessibleValueText::announceChange(this, spokenValue_, value);
    spokenValue_ = std::move(value);
}

void ScoreEditorCanvas::setPlayheadClock(const ScorePlayheadClock* clock)
{
    // Without this the former clock would go on repainting the canvas. The pointer is kept unowned
    // and is used again here and in paintEvent(), so a clock has to outlive the canvas or be
    // replaced, by null if need be, before it goes.
    if (clock_ != nullptr)
        disconnect(clock_, nullptr, this, nullptr);
    clock_ = clock;
    if (clock_ == nullptr)
        return;
    connect(clock_, &ScorePlayheadClock::positionChanged, this, qOverload<>(&QWidget::update));
    // Starting or stopping needs decorate() and not just a repaint, since the lines carry an edit
    // cursor only while nothing plays.
    connect(clock_, &ScorePlayheadClock::playingChanged, this, [this] {
        decorate();
        update();
    });
}

void ScoreEditorCanvas::setDisplay(TranscriptionDisplay display)
{
    display_ = display;
    // No widget is -1 wide, so a hidden canvas is sure to be laid out by showEvent().
    laidOutWidth_ = -1;
    relayoutWhenShown();
}

void ScoreEditorCanvas::setLyricsLaneShown(bool shown)
{
    // extras_ holds the lane only while it is shown; lane_ itself stays, so that showing it again
    // needs no new one.
    if ((extras_.lane() != nullptr) == shown)
        return;
    // Hidden lanes take their fields with them.
    if (!shown)
        lane_->sync({});
    extras_.setLane(shown ? lane_ : nullptr);
    relayoutWhenShown();
}

void ScoreEditorCanvas::relayout()
{
    // Dropping the lines first means that nothing is reused, and that a long score goes to the
    // pool thread again.
    laidOut_.clear();
    layOut();
}

void ScoreEditorCanvas::relayoutWhenShown()
{
    if (isVisible()) {
        relayout();
        return;
    }
    laidOut_.clear();
    laidOutWidth_ = -1;
}

void ScoreEditorCanvas::layOut()
{
    const double width = std::max(1, this->width()) - 2 * margin;
    const auto revision = static_cast<double>(editor_.draft().revision);
    const bool drums = DrumVisibility::drumsAreVisible();
    // Width, revision and tuning are recorded before any line is made. decorate(), called further
    // down, compares the last two and would call layOut() again without end if they were still the
    // old ones.
    laidOutWidth_ = this->width();
    laidOutRevision_ = editor_.draft().revision;
    laidOutTuning_ = editor_.score().tuningID;
    // Outdates any layout still running: if number 4 is on the pool thread and a resize makes this
    // 5, the result of 4 is dropped when it arrives.
    ++layoutGeneration_;
    try {
        // Nothing to keep from a layout before: a long score is laid out off the main thread.
        if (laidOut_.lines().empty() && editor_.score().notes.size() >= ScoreView::backgroundNotes) {
            startLayout(width, revision, drums);
            return;
        }
        layingOut_ = false;
        laidOut_.layOut(editor_.score(), width, revision, drums, display_,
                        editor_.toolWindows() ? &memo_ : nullptr);
        decorate();
    } catch (const std::bad_alloc&) {
        failLayout();
    }
    // Moving the lyric fields repaints only where they were; the new lines need it all.
    update();
}

// Leaves an empty canvas that can still be painted, and tells listeners. The new generation keeps
// a late background result from bringing lines back. The recorded width and revision stay, so the
// same layout is not tried again at every repaint or change; a new width, revision or tuning does
// try again.
void ScoreEditorCanvas::failLayout()
{
    ++layoutGeneration_;
    layingOut_ = false;
    laidOut_.clear();
    bands_.clear();
    // clear() alone would keep the vector's storage, and memory is what just ran out.
    bands_.shrink_to_fit();
    extras_.begin(laidOut_.systems());
    setMinimumHeight(0);
    update();
    emit layoutFailed();
}

void ScoreEditorCanvas::startLayout(double width, double revision, bool drums)
{
    layingOut_ = true;
    laidOut_.clear();
    // With the lines gone, this also removes their bands, so that painting and pointer events find
    // no band pointing at a line that no longer exists.
    decorate();
    update();
    std::optional<ScreenLinesMemo> memo;
    if (editor_.toolWindows())
        memo = memo_;
    // The worker gets copies of the score and the memo, so the editor can go on changing both
    // meanwhile. It carries the canvas pointer but never follows it; only the function queued at
    // the end does, on the application object's thread.
    QThreadPool::globalInstance()->start([score = std::make_shared<const Score>(editor_.score()), width,
                                          revision, drums, display = display_, memo = std::move(memo),
                                          generation = layoutGeneration_, alive = std::weak_ptr<int>(alive_),
                                          canvas = this]() mutable {
        std::optional<CanvasLines> lines;
        try {
            lines.emplace();
            lines->layOut(*score, width, revision, drums, display, memo ? &*memo : nullptr);
        } catch (const std::bad_alloc&) {
            // What the layout had made is gone with its stack; the canvas is told below.
            lines.reset();
        }
        // Taken only while the canvas is there and wants this layout still.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alive, canvas, generation, lines = std::move(lines), memo = std::move(memo)]() mutable {
                if (!alive.lock() || canvas->layoutGeneration_ != generation)
                    return;
                if (!lines) {
                    canvas->failLayout();
                    return;
                }
                try {
                    canvas->laidOut_ = std::move(*lines);
                    // The memo is taken back only along with lines that were accepted, so a
                    // dropped layout leaves memo_ as it was.
                    if (memo)
                        canvas->memo_ = std::move(*memo);
                    canvas->layingOut_ = false;
                    canvas->decorate();
                } catch (const std::bad_alloc&) {
                    canvas->failLayout();
                }
                canvas->update();
            },
            Qt::QueuedConnection);
    });
}

namespace {

// The selected notes among those a line draws, begun on it or tied into it (the pieces it
// cuts them into have ids of their own, which no selection holds): a selection of the whole
// score is held once over all the lines rather than once a line.
std::set<Uuid> selectedAmong(const std::vector<TranscribedNote>& notes,
                             const std::vector<TranscribedNote>& incoming, const std::set<Uuid>& selection)
{
    std::set<Uuid> selected;
    if (selection.empty())
        return selected;
    for (const auto* part : {&notes, &incoming})
        for (const TranscribedNote& note : *part)
            if (selection.count(note.id()) != 0)
                selected.insert(note.id());
    return selected;
}

} // namespace

// The selection and the cursor of each line, and where each line is drawn.
void ScoreEditorCanvas::decorate()
{
    // The lines no longer match the score, so decorating them would be wasted; layOut() calls back
    // here once new ones are there.
    if (laidOutRevision_ != editor_.draft().revision || laidOutTuning_ != editor_.score().tuningID) {
        // A canvas that never showed lays its lines out when it does.
        if (isVisible() || laidOutWidth_ >= 0)
            layOut();
        return;
    }
    const double shown = editor_.shownTime();
    const bool playing = editor_.isPlaying();
    bands_.clear();
    extras_.begin(laidOut_.systems());
    sectionBands_.begin(editor_.score());
    auto& lines = laidOut_.lines();
    double y = margin;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto& line = lines[i];
        // The measure strip, then under it the marks band or the section and ending bands.
        y = extras_.placeAbove(i, line, margin, y);
        // There can be more lines than systems, so the index is checked before a system is read.
        if (i < laidOut_.systems().size())
            y = sectionBands_.place(laidOut_.systems()[i], editor_.score(), line.tab, margin, y);
        // While playing no line gets a cursor, as paintEvent() draws the moving playhead instead.
        const auto cursor =
            playing ? std::nullopt : LinePlanner::timeInSystem(shown, line.start, line.duration);
        line.staff.selectedNoteIDs =
            selectedAmong(line.staff.notes, line.staff.incoming, editor_.selection());
        line.tab.selectedNoteIDs = selectedAmong(line.tab.notes, line.tab.incoming, editor_.selection());
        line.staff.cursorTime = cursor;
        line.tab.cursorTime = cursor;
        if (display_ != TranscriptionDisplay::tab) {
            const QSizeF size = StaffDrawing::size(line.staff);
            bands_.push_back({i, CanvasLineGeometry::Kind::staff, QRectF(QPointF(margin, y), size)});
            y += size.height() + LinePlanner::spacingInsideLine;
        }
        if (display_ != TranscriptionDisplay::staff) {
            const QSizeF size = TabDrawing::size(line.tab);
            bands_.push_back({i, CanvasLineGeometry::Kind::tab, QRectF(QPointF(margin, y), size)});
            y += size.height() + LinePlanner::spacingInsideLine;
        }
        y = extras_.placeBelow(i, y);
        // The staff or tab above has already added spacingInsideLine, so only the rest is added
        // here to bring the gap between lines to lineSpacing.
        y += LinePlanner::lineSpacing - LinePlanner::spacingInsideLine;
    }
    y = extras_.placeTrailing(margin, y, std::max(1, this->width()) - 2 * margin);
    // Rounded up, so that a height of 812.3 asks for 813 and the last fraction is not cut off.
    setMinimumHeight(static_cast<int>(std::ceil(y + margin)));
}

void ScoreEditorCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // WA_OpaquePaintEvent keeps Qt from erasing the background, so the whole exposed area has to
    // be filled here before anything else is drawn.
    painter.fillRect(event->rect(), EngravingInk::screen().paper);
    if (layingOut_) {
        painter.setFont(BrandType::font(BrandType::caption()));
        painter.setPen(BrandColor::textSecondary().color(this));
        painter.drawText(QRectF(margin, margin, std::max(0.0, width() - 2 * margin), 40),
                         Qt::AlignLeft | Qt::AlignTop, localized("partitions.engraving.started"));
    }
    // Only the lines in the exposed part: a long score scrolls most of them out of sight.
    const QRectF exposed = QRectF(event->rect()).adjusted(0, -margin, 0, margin);
    for (const Band& band : bands_) {
        if (!band.rect.intersects(exposed))
            continue;
        painter.save();
        painter.translate(band.rect.topLeft());
        const auto& line = lines()[band.line];
        if (band.kind == CanvasLineGeometry::Kind::staff)
            StaffDrawing::draw(painter, line.staff, EngravingInk::screen());
        else
            TabDrawing::draw(painter, line.tab, EngravingInk::screen());
        painter.restore();
    }
    extras_.paint(painter, exposed);
    sectionBands_.paint(painter, this, exposed);
    // The clock may be running for another score, so the editor is asked as well. Lines are placed
    // by written time, which is why the clock's position is converted before each line is tested.
    if (clock_ != nullptr && clock_->isPlaying() && editor_.isPlayingThisScore()) {
        const double written = ScorePlayedOrder(editor_.score()).writtenTime(clock_->position());
        for (const Band& band : bands_) {
            const auto& line = lines()[band.line];
            if (const auto time = LinePlanner::timeInSystem(written, line.start, line.duration))
                drawPlayhead(painter, band, *time);
        }
    }
    if (rectangle_) {
        const QColor accent = BrandColor::accent().color(this, 1.0);
        QColor fill = accent;
        fill.setAlphaF(0.12);
        painter.setPen(QPen(accent, 1));
        painter.setBrush(fill);
        painter.drawRect(QRectF(pressPoint_, dragPoint_).normalized());
    }
}

void ScoreEditorCanvas::drawPlayhead(QPainter& painter, const Band& band, double lineTime) const
{
    const auto& line = lines()[band.line];
    const QColor color = BrandColor::accent().color(this, 0.85);
    painter.save();
    painter.translate(band.rect.topLeft());
    if (band.kind == CanvasLineGeometry::Kind::staff) {
        const auto span = line.staff.cursorSpan(lineTime);
        PlayheadMark::draw(painter, {span.x, span.top, span.bottom}, line.staff.scale, color);
    } else {
        // Cast to a signed type before subtracting: six strings give 5, and none gives -1, raised
        // to 0, where an unsigned size would wrap to a huge index.
        const auto last =
            std::max<std::int64_t>(static_cast<std::int64_t>(line.tab.tuning.strings.size()) - 1, 0);
        PlayheadMark::draw(
            painter, {line.tab.xPosition(lineTime), line.tab.yOfString(0) - 6, line.tab.yOfString(last) + 6},
            line.tab.scale, color);
    }
    painter.restore();
}

void ScoreEditorCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the width breaks lines. Ignoring height also keeps the setMinimumHeight() call in
    // decorate() from setting off another layout through the resize it causes.
    if (width() != laidOutWidth_)
        layOut();
}

void ScoreEditorCanvas::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Catches up on what was put off while hidden: relayoutWhenShown() left the recorded width at
    // -1.
    if (width() != laidOutWidth_)
        layOut();
}

std::optional<std::size_t> ScoreEditorCanvas::bandAt(QPointF point) const
{
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        // Each band reaches 8 pixels further up and down, so a press just off the staff still
        // counts; where two bands overlap that way, the upper one wins.
        if (bands_[i].rect.adjusted(0, -8, 0, 8).contains(point))
            return i;
    }
    return std::nullopt;
}

namespace {

bool extends(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
}

RendererLineGeometry geometryOf(const ScoreEditorCanvas::Band& band, const ScoreView::Line& line)
{
    return band.kind == CanvasLineGeometry::Kind::staff ? RendererLineGeometry(line.staff, line.start)
                                                        : RendererLineGeometry(line.tab, line.start);
}

} // namespace

void ScoreEditorCanvas::mousePressEvent(QMouseEvent* event)
{
    // A press the measure cells take is no press on a line: the release that follows must not
    // tap the line an earlier press went to.
    pressBand_.reset();
    if (extras_.mousePress(*event, *this))
        return;
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    pressPoint_ = event->position();
    pressBand_ = bandAt(pressPoint_);
    dragging_ = false;
}

const char* ScoreEditorCanvas::hoverTopicAt(QPointF point) const
{
    for (const CanvasExtras::Line& line : extras_.lines())
        if (line.strip.contains(point))
            return "guide.partitions.select.bar";
    for (const Band& band : bands_)
        if (band.rect.contains(point))
            return "guide.partitions.select.note";
    return nullptr;
}

void ScoreEditorCanvas::reportHover(const char* topic)
{
    // Topics are compared by address. That works because hoverTopicAt() returns each one from a
    // single literal, and it keeps mouse moves within one topic from reporting again.
    if (topic == hoverTopic_)
        return;
    if (hoverTopic_ != nullptr)
        QuickHelp::shared().hoverChanged(false, QString::fromLatin1(hoverTopic_));
    hoverTopic_ = topic;
    if (hoverTopic_ != nullptr)
        QuickHelp::shared().hoverChanged(true, QString::fromLatin1(hoverTopic_));
}

void ScoreEditorCanvas::leaveEvent(QEvent* event)
{
    reportHover(nullptr);
    QWidget::leaveEvent(event);
}

void ScoreEditorCanvas::mouseMoveEvent(QMouseEvent* event)
{
    reportHover(hoverTopicAt(event->position()));
    // bands_ is rebuilt by every decorate(), perhaps with fewer entries since the press, so the
    // remembered index is checked before use.
    if (!(event->buttons() & Qt::LeftButton) || !pressBand_ || *pressBand_ >= bands_.size())
        return;
    dragPoint_ = event->position();
    // Small jitters remain a click. Once the distance has been passed, dragging_ keeps the drag
    // going even if the pointer returns to where it started.
    if (!dragging_ && QLineF(pressPoint_, dragPoint_).length() < CanvasPointer::dragMinimumDistance)
        return;
    dragging_ = true;
    const Band band = bands_[*pressBand_];
    const QPointF origin = band.rect.topLeft();
    const auto geometry = geometryOf(band, lines()[band.line]);
    // Points are passed relative to the band: with a band at (20, 300), a press at (50, 340)
    // becomes (30, 40).
    CanvasPointer::lineDragChanged(editor_, geometry, pressPoint_ - origin, dragPoint_ - origin,
                                   extends(event->modifiers()));
    // The rectangle is drawn only when the drag moves neither notes nor a marker, which the editor
    // knows only after the call above.
    rectangle_ = !editor_.dragging() && !editor_.draggingMarker();
    update();
}

void ScoreEditorCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (dragging_) {
        // Both flags are lowered before the editor is told, so whatever it sets off already sees
        // the drag as over.
        dragging_ = false;
        rectangle_ = false;
        CanvasPointer::lineDragEnded(editor_);
        return;
    }
    if (!pressBand_ || *pressBand_ >= bands_.size())
        return;
    const Band band = bands_[*pressBand_];
    const auto geometry = geometryOf(band, lines()[band.line]);
    CanvasPointer::lineTapped(editor_, geometry, event->position() - band.rect.topLeft(),
                              extends(event->modifiers()));
}

// Marks and measure cells explain themselves in a tooltip.
bool ScoreEditorCanvas::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const auto text = extras_.toolTipAt(help->pos()))
            QToolTip::showText(help->globalPos(), *text, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void ScoreEditorCanvas::keyPressEvent(QKeyEvent* event)
{
    // Shift and the keypad flag are let through, so keypad arrows work like the others; with Ctrl,
    // Alt or Meta held the key goes to QWidget and the editor is not touched.
    if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        editor_.deleteSelection();
        break;
    case Qt::Key_Left:
        editor_.stepSelection(-1);
        break;
    case Qt::Key_Right:
        editor_.stepSelection(+1);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace qv
