/*
 * Builds the player page as one scrolling column and keeps its parts in step with the session and
 * the controller. Session and selection signals run into refresh(), which switches the grid's
 * clock on or off and refills the grid, the timeline and the warning. The clock has its own path
 * to showGrid(), fed with the session's playing position. Requests from the parts go the other
 * way, to the controller, the session or out through editRequested. The header and the sound panel
 * are put in after construction.
 */
#include "BackingScreen/BackingTrackScreen.h"

#include "Backing/BackingSession.h"
#include "BackingScreen/BackingChartGridView.h"
#include "BackingScreen/BackingFretboardPanel.h"
#include "BackingScreen/BackingTimelineView.h"
#include "BackingScreen/BackingTransportBar.h"
#include "BackingScreen/TrackScreenController.h"
#include "BackingScreen/TrackSongRow.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/ReadingOrder.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandLineRule.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/WarningLine.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QStringList>
#include <QTextEdit>
#include <QVBoxLayout>

namespace qv {
namespace {

// A rule between the page's groups, in the line colour of the appearance shown; not told to
// screen readers.
QWidget* divider(QWidget* parent)
{
    auto* line = new BrandLineRule(parent);
    markAsDecorative(*line);
    return line;
}

} // namespace

BackingTrackScreen::BackingTrackScreen(TrackScreenController& controller, const AppState& appState,
                                       PaletteManager& palette, QWidget* parent)
    : QWidget(parent), controller_(controller)
{
    setFocusPolicy(Qt::StrongFocus);
    // The keyboard lands on the page itself (Space plays): a screen reader names it as the
    // tab's switch does.
    setAccessibleName(localized("backing.carnet.mode.player"));
    // Has no parent yet; the scroll area takes ownership in setWidget() below.
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(24, 24, 24, 24);
    page->setSpacing(20);
    page_ = page;

    // Made before the transport bar, which places it at the end of its own row.
    songRow_ = new TrackSongRow(controller_);
    transport_ = new BackingTransportBar(controller_, songRow_, content);
    timeline_ = new BackingTimelineView(controller_.session(), content);
    fretboard_ = new BackingFretboardPanel(controller_, appState, palette, content);
    grid_ = new BackingChartGridView(content);
    unread_ = new WarningLine(
        {"exclamationmark.triangle.fill", BrandType::caption().size, 5, BrandColor::warning()}, content);
    // Holds the place at the bottom of the page, empty until setSoundPanel() adds to its layout.
    soundArea_ = new QWidget(content);
    auto* soundLayout = new QVBoxLayout(soundArea_);
    soundLayout->setContentsMargins(0, 0, 0, 0);

    // The timeline's playhead takes the last points of the gap above its strip.
    auto* top = new QVBoxLayout;
    // The layout leaves 18 points and the timeline keeps 2 free above its strip, so the eye sees
    // the same 20 as between the other groups.
    top->setSpacing(20 - BackingTimelineView::overhang);
    top->addWidget(transport_);
    top->addWidget(timeline_);
    page->addLayout(top);
    page->addWidget(fretboard_);
    page->addWidget(divider(content));
    // The warning speaks of the chart, so it sits 8 points under the grid in a group of its own
    // instead of the page's 20.
    auto* chartGroup = new QVBoxLayout;
    chartGroup->setSpacing(8);
    chartGroup->addWidget(grid_);
    chartGroup->addWidget(unread_);
    page->addLayout(chartGroup);
    page->addWidget(divider(content));
    page->addWidget(soundArea_);
    // Takes the spare height in a tall window, so the groups stay together at the top.
    page->addStretch(1);

    auto* scroll = new QScrollArea(this);
    // The content follows the viewport's width, which is why the page needs no horizontal scroll
    // bar.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The neck grows with the page's width: a scroll bar that came and went with the height
    // would narrow and widen the page without end at some window sizes.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setAutoFillBackground(false);
    scroll->setWidget(content);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scroll);

    // The first function reads the playing place and the second shows it. Without a position the
    // cell is empty, and the grid is told of no playing bar.
    gridClock_ = std::make_unique<ChangeClock<PlayingCell>>(
        50,
        [this] {
            const auto place = controller_.session().position();
            return place ? PlayingCell{place->bar, place->played} : PlayingCell{};
        },
        [this](const PlayingCell& cell) { showGrid(cell); });

    connect(grid_, &BackingChartGridView::selected, &controller_, &TrackScreenController::select);
    // The grid reports an index in played order, which is what seekToBar() takes here and in the
    // timeline.
    connect(grid_, &BackingChartGridView::seekRequested, this,
            [this](std::int64_t played) { controller_.session().seekToBar(played); });
    connect(grid_, &BackingChartGridView::editRequested, this, &BackingTrackScreen::editRequested);
    connect(transport_, &BackingTransportBar::editRequested, this, &BackingTrackScreen::editRequested);
    // Gives the keyboard back to the page once the song row is done, so Space plays again.
    connect(songRow_, &TrackSongRow::editingDone, this, [this] { setFocus(); });
    BackingSession& session = controller_.session();
    for (const auto signal : {&BackingSession::songChanged, &BackingSession::renderInstalled,
                              &BackingSession::statusChanged, &BackingSession::cursorChanged})
        connect(&session, signal, this, &BackingTrackScreen::refresh);
    connect(&controller_, &TrackScreenController::selectionChanged, this, &BackingTrackScreen::refresh);
    // Comes last because refresh() uses the clock and the child widgets made above.
    refresh();
}

BackingTrackScreen::~BackingTrackScreen() = default;

void BackingTrackScreen::setHeader(QWidget* header)
{
    // Index 0 puts the header above the transport group.
    page_->insertWidget(0, header);
    // The header comes to the page after the parts under it were made.
    followLayoutOrder(*page_);
}

void BackingTrackScreen::setSoundPanel(QWidget* panel)
{
    soundArea_->layout()->addWidget(panel);
}

void BackingTrackScreen::refresh()
{
    // The grid is filled at once from the clock's current cell, because the cursor, the selection
    // or the chart may have changed while the playing cell stayed the same.
    gridClock_->setRunning(controller_.isPlaying());
    showGrid(gridClock_->current());
    timeline_->refresh();
    refreshWarning();
}

void BackingTrackScreen::showGrid(const PlayingCell& cell)
{
    // Both refresh() and the clock come through here, and a full set of inputs is built each time,
    // so the grid never mixes a new playing cell with an old cursor or selection.
    ChartGridInputs inputs;
    inputs.chart = controller_.session().chart();
    inputs.order = controller_.playedBars();
    // A repeated bar has one place in the chart but several in the played order, so the grid gets
    // both indexes.
    inputs.playingBar = cell.bar;
    inputs.playingPlayed = cell.played;
    inputs.cursor = controller_.session().cursor();
    inputs.selectedBar = controller_.selectedBar();
    inputs.selectedBeat = controller_.selectedBeat();
    grid_->setInputs(inputs);
}

void BackingTrackScreen::refreshWarning()
{
    const auto& symbols = controller_.session().unreadSymbols();
    QStringList names;
    for (const auto& symbol : symbols)
        names << QString::fromStdString(symbol);
    // Two symbols "X1" and "X2" are listed as "X1, X2". With none the text is still set, but the
    // line is hidden below.
    unread_->setText(
        localizedFormat("backing.unread", {FormatArgument{names.join(QStringLiteral(", ")).toStdString()}}));
    unread_->setVisible(!symbols.empty());
}

void BackingTrackScreen::showEvent(QShowEvent* event)
{
    // Qt also sends show events when a minimised window is restored, so the steps below can run
    // many times in the page's life.
    QWidget::showEvent(event);
    setFocus();
    controller_.session().wantRender();
}

void BackingTrackScreen::keyPressEvent(QKeyEvent* event)
{
    // The focus widget may be null; the casts then give null too, which counts as not typing.
    QWidget* focus = QApplication::focusWidget();
    const bool typing =
        qobject_cast<QLineEdit*>(focus) != nullptr || qobject_cast<QTextEdit*>(focus) != nullptr;
    // A key arrives here when the focused child has not accepted it: a focused button, for
    // instance, handles Space itself. Space is consumed while not typing; other keys go on to the
    // base class.
    if (event->key() == Qt::Key_Space && !typing) {
        controller_.playOrStop();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BackingTrackScreen::mousePressEvent(QMouseEvent* event)
{
    // Presses that no child accepts travel up to the page, so a click on an empty part takes the
    // keyboard out of a text field.
    setFocus();
    QWidget::mousePressEvent(event);
}

} // namespace qv
