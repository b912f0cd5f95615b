/*
 * Builds the metronome card and keeps it in step with the engine and with its own expansion
 * spring. Engine changes arrive through refresh(), which pushes beat, tempo and error state into
 * the header. Expanding or collapsing goes through setExpanded(), which only sets the spring's
 * target; expansionStepped() then resizes the card at each step, with sizeHint() blending between
 * the collapsed and expanded sizes. The content keeps its full height meanwhile and the card's
 * edge clips it. An application-wide event filter holds the pointer off the sections while the
 * guard is armed.
 */
#include "Metronome/FloatingMetronomeView.h"

#include "Metronome/BeatLED.h"
#include "Metronome/MetronomeEngine.h"
#include "Metronome/MetronomeGrip.h"
#include "Metronome/MetronomeHeaderButtons.h"
#include "Metronome/MetronomeHover.h"
#include "Metronome/MetronomeMetreSection.h"
#include "Metronome/MetronomePresetsSection.h"
#include "Metronome/MetronomeTempoReadout.h"
#include "Metronome/MetronomeTempoSection.h"
#include "Metronome/MetronomeVolumeSection.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/HardwareColor.h"
#include "QuorvalenDesign/InsetPanel.h"
#include "QuorvalenDesign/RoundedFrame.h"
#include "QuorvalenModels/Theory/MetronomeGrid.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace qv {

namespace {

constexpr int expandedWidth = 300;
constexpr int collapsedMinimumWidth = 220;
constexpr int padding = 14;
constexpr int spacing = 12;
constexpr double cornerRadius = 10;
constexpr Motion expansionSpring{Motion::Kind::spring, 0.35, 0.85};

// A thin gold rule between the sections, as wide as the panel.
QWidget* sectionDivider(QWidget* parent)
{
    auto* divider = new ProDivider(ProDivider::Orientation::horizontal, HardwareColor::gold(), 0.3, 1,
                                   std::nullopt, parent);
    markAsDecorative(*divider);
    return divider;
}

QWidget* hovered(QWidget* widget, const char* topic)
{
    reportMetronomeHover(widget, topic);
    return widget;
}

} // namespace

FloatingMetronomeView::FloatingMetronomeView(MetronomeEngine& engine, QWidget* parent)
    : QWidget(parent), engine_(engine), expansion_(this, 0, expansionSpring, [this] { expansionStepped(); })
{
    setObjectName(QStringLiteral("metronomePanel"));
    setAccessibleName(localized("a11y.metronome.section"));
    setAttribute(Qt::WA_StyledBackground, false);
    // The content is laid out at its full height and the card's own size follows the
    // expansion spring, so that the sections are uncovered and covered by the card's
    // edge instead of being squeezed.
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);
    column->addWidget(makeHeader());
    audioError_ = new TokenLabel(localized("metronome.error.noAudio"), BrandType::font(BrandType::caption()),
                                 BrandColor::warning(), content_);
    audioError_->setWordWrap(true);
    // 300 less 14 on each side is 272. collapsedSize() asks for the wrapped text's height at this
    // width, so it has to be settled before the first layout.
    audioError_->setFixedWidth(expandedWidth - 2 * padding);
    audioError_->setVisible(false);
    column->addWidget(audioError_);
    column->addWidget(makeSections());
    // An overshooting spring leaves its extra height below the content.
    column->addStretch(1);
    sections_->setVisible(false);
    connect(&engine_, &MetronomeEngine::changed, this, &FloatingMetronomeView::refresh);
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this, [this] { update(); });
    // The header is built with an empty lamp row; this first refresh creates the lamps and fills
    // in the tempo.
    refresh();
}

QWidget* FloatingMetronomeView::makeHeader()
{
    header_ = new QWidget(content_);
    play_ = new MetronomePlayButton(header_);
    connect(play_, &QAbstractButton::clicked, this, &FloatingMetronomeView::togglePlay);
    auto* lamps = new QWidget(header_);
    lampRow_ = new QHBoxLayout(lamps);
    lampRow_->setContentsMargins(0, 0, 0, 0);
    lampRow_->setSpacing(4);
    markAsDecorative(*lamps);
    tempoLabel_ = new MetronomeTempoReadout(header_);
    tempoLabel_->setAccessibleName(localized("a11y.metronome.bpm.label"));
    expand_ = new MetronomeExpandButton(header_);
    connect(expand_, &QAbstractButton::clicked, this, &FloatingMetronomeView::toggleExpanded);

    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(hovered(play_, "guide.metronome.header.play"));
    row->addWidget(hovered(lamps, "guide.metronome.header.leds"));
    row->addStretch(1);
    row->addWidget(hovered(tempoLabel_, "guide.metronome.header.leds"));
    row->addWidget(hovered(expand_, "guide.metronome.header.expand"));
    reportMetronomeHover(header_, "guide.metronome.header.move");
    return header_;
}

QWidget* FloatingMetronomeView::makeSections()
{
    sections_ = new QWidget(content_);
    tempo_ = new MetronomeTempoSection(engine_, sections_);
    volume_ = new MetronomeVolumeSection(engine_, sections_);
    metre_ = new MetronomeMetreSection(engine_, sections_);
    presets_ = new MetronomePresetsSection(engine_, sections_);
    auto* column = new QVBoxLayout(sections_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(sectionDivider(sections_));
    column->addWidget(hovered(tempo_, "guide.metronome.panel.tempo"));
    column->addWidget(sectionDivider(sections_));
    column->addWidget(hovered(volume_, "guide.metronome.panel.volume"));
    column->addWidget(sectionDivider(sections_));
    column->addWidget(metre_);
    column->addWidget(sectionDivider(sections_));
    column->addWidget(hovered(presets_, "guide.metronome.panel.presets"));
    // Fixed at 272 so that the controls don't reflow while the card's width springs between its
    // collapsed and expanded values.
    sections_->setFixedWidth(expandedWidth - 2 * padding);
    // While guarded, the pointer reaches none of the sections' controls.
    qApp->installEventFilter(this);
    return sections_;
}

QSize FloatingMetronomeView::collapsedSize() const
{
    int width = std::max(header_->sizeHint().width() + 2 * padding, collapsedMinimumWidth);
    int height = header_->sizeHint().height() + 2 * padding;
    // isVisibleTo() tells whether the line would show along with the content, so the size is right
    // even before the card itself is on screen.
    if (audioError_->isVisibleTo(content_)) {
        width = expandedWidth;
        height += spacing + audioError_->heightForWidth(audioError_->width());
    }
    return {width, height};
}

// Builds on the collapsed size, so an error line under the header is counted here as well.
QSize FloatingMetronomeView::expandedSize() const
{
    return {expandedWidth, collapsedSize().height() + spacing + sections_->sizeHint().height()};
}

// Blends the two sizes by the spring's progress. From 220 to 300 wide, a progress of 0.5 gives 260
// and an overshoot to 1.05 gives 304; the progress is deliberately not clamped here.
QSize FloatingMetronomeView::sizeHint() const
{
    const QSize from = collapsedSize();
    const QSize to = expandedSize();
    const double p = expansion_.value();
    return {static_cast<int>(std::lround(from.width() + (to.width() - from.width()) * p)),
            static_cast<int>(std::lround(from.height() + (to.height() - from.height()) * p))};
}

double FloatingMetronomeView::expansionProgress() const
{
    return expansion_.value();
}

QString FloatingMetronomeView::tempoText() const
{
    return tempoLabel_->text();
}

// Expanding shows the sections before the spring starts, so there is something to uncover.
// Collapsing leaves them visible, and expansionStepped() hides them once the spring rests. Asking
// for the present state does nothing: no signal, no new guard time.
void FloatingMetronomeView::setExpanded(bool expanded)
{
    if (expanded == expanded_)
        return;
    expanded_ = expanded;
    if (expanded)
        armGuard();
    else
        guarded_ = false;
    // Collapsing covers the sections before they go.
    if (expanded)
        sections_->setVisible(true);
    expand_->setExpanded(expanded);
    expansion_.animateTo(expanded ? 1 : 0);
    emit expandedChanged(expanded);
}

void FloatingMetronomeView::toggleExpanded()
{
    if (!expanded_)
        armGuard();
    setExpanded(!expanded_);
}

// A timer clears the guard only if no later arming has raised the generation. With 500 ms,
// expanding at 0, collapsing and expanding again at 300 leaves the first timer without effect at
// 500, and the guard holds until 800.
void FloatingMetronomeView::armGuard()
{
    guarded_ = true;
    const int generation = ++guardGeneration_;
    QTimer::singleShot(guardMilliseconds_, this, [this, generation] {
        if (generation == guardGeneration_)
            guarded_ = false;
    });
}

void FloatingMetronomeView::togglePlay()
{
    if (engine_.isRunning())
        engine_.stop();
    else
        engine_.start();
}

void FloatingMetronomeView::setMover(MetronomeMover mover)
{
    // Copied before the move below: the card needs its own mover for the accessibility action, and
    // the grip takes over the other.
    mover_ = mover;
    MetronomeGrip::attach(header_, std::move(mover));
}

QStringList FloatingMetronomeView::accessibleNamedActions() const
{
    if (!mover_)
        return {};
    return {localized("a11y.metronome.position.reset")};
}

// The index refers to the list from accessibleNamedActions(), so a new action must be added in
// both places. A mover may come without a reset operation, in which case nothing happens.
void FloatingMetronomeView::accessibleNamedAction(int index)
{
    if (mover_ && index == 0 && mover_->onReset)
        mover_->onReset();
}

void FloatingMetronomeView::rebuildLamps(int count)
{
    // With the count unchanged the lamps are kept, so a fade under way is not cut off by a
    // refresh.
    if (static_cast<int>(lamps_.size()) == count)
        return;
    // Deleting a widget also takes it out of its layout, so the row needs no separate clean-up.
    for (BeatLED* lamp : lamps_)
        delete lamp;
    lamps_.clear();
    for (int beat = 0; beat < count; ++beat) {
        auto* lamp = new BeatLED(beat, lampRow_->parentWidget());
        lampRow_->addWidget(lamp);
        lamps_.push_back(lamp);
    }
}

// Copies the engine's state into the header. The lamps are matched to the signature's groups
// first, since the loop after it has to reach the new ones.
void FloatingMetronomeView::refresh()
{
    rebuildLamps(MetronomeGrid(engine_.signature(), 1).groupCount());
    for (BeatLED* lamp : lamps_)
        lamp->setState(engine_.currentBeat(), engine_.isRunning());
    play_->setRunning(engine_.isRunning());
    // The fraction is cut, not rounded: 119.9 reads as 119.
    const auto whole = static_cast<std::int64_t>(std::trunc(engine_.bpm()));
    tempoLabel_->setTempo(whole);
    audioError_->setVisible(engine_.startFailed());
}

void FloatingMetronomeView::expansionStepped()
{
    // Both conditions matter: a collapse still moving needs the sections to cover, and one
    // reversed midway has `expanded_` set again and must keep them.
    if (!expanded_ && !expansion_.isMoving())
        sections_->setVisible(false);
    updateGeometry();
    layoutContent();
    // The placement follows the card's size at every step, keeping its corner in place.
    QEvent request(QEvent::LayoutRequest);
    // Sent, not posted, so it is handled before this step ends; the request that updateGeometry()
    // causes waits for the event loop.
    QCoreApplication::sendEvent(this, &request);
}

// Gives the content the larger of the card's height and its own full height. With a full height of
// 400, a card at 200 shows the upper half, and one overshooting to 410 stretches the content to
// 410.
void FloatingMetronomeView::layoutContent()
{
    const int fullHeight =
        sections_->isVisibleTo(content_) ? expandedSize().height() : collapsedSize().height();
    content_->setGeometry(0, 0, width(), std::max(height(), fullHeight));
}

bool FloatingMetronomeView::event(QEvent* event)
{
    // A layout request can come without a resize, so resizeEvent() alone would leave the content
    // at an outdated height.
    if (event->type() == QEvent::LayoutRequest)
        layoutContent();
    return QWidget::event(event);
}

void FloatingMetronomeView::resizeEvent(QResizeEvent*)
{
    layoutContent();
}

// Installed on the application because pointer events go to the nested control under the pointer,
// which a filter on `sections_` alone would not see. Returning true stops the event before its
// receiver. Only events for the sections and their descendants are held back, so the header still
// works while guarded, and keys pass everywhere.
bool FloatingMetronomeView::eventFilter(QObject* watched, QEvent* event)
{
    if (!guarded_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel: {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget != nullptr && (widget == sections_ || sections_->isAncestorOf(widget));
    }
    default:
        return false;
    }
}

void FloatingMetronomeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintRoundedFrame(painter, QRectF(rect()), cornerRadius + 0.5, BrandColor::surface().color(this),
                      BrandColor::text().color(this, 0.18), 1, CornerStyle::continuous);
}

} // namespace qv
