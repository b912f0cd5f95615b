#include "Metronome/FloatingMetronomeView.h"

#include "Metronome/BeatLED.h"
#include "Metronome/MetronomeEngine.h"
#include "Metronome/MetronomeGrip.h"
#include "Metronome/MetronomeHeaderButtons.h"
#include "Metronome/MetronomeHover.h"
#include "Metronome/MetronomeMetreSection.h"
#include "Metronome/MetronomePresetsSection.h"
#include "Metronome/MetronomeTempoSection.h"
#include "Metronome/MetronomeVolumeSection.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenModels/Theory/MetronomeGrid.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>

namespace qv {

namespace {

constexpr int expandedWidth = 300;
constexpr int collapsedMinimumWidth = 220;
constexpr double cornerRadius = 10;

// A thin gold rule between the sections.
class SectionDivider : public QWidget {
public:
    explicit SectionDivider(QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(1);
        markAsDecorative(*this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgbF(0.79f, 0.64f, 0.15f, 0.3f));
    }
};

QWidget* hovered(QWidget* widget, const char* topic)
{
    reportMetronomeHover(widget, topic);
    return widget;
}

} // namespace

FloatingMetronomeView::FloatingMetronomeView(MetronomeEngine& engine, QWidget* parent)
    : QWidget(parent), engine_(engine)
{
    setObjectName(QStringLiteral("metronomePanel"));
    setAccessibleName(localized("a11y.metronome.section"));
    setAttribute(Qt::WA_StyledBackground, false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(12);
    column->addWidget(makeHeader());
    audioError_ = new TokenLabel(localized("metronome.error.noAudio"), BrandType::font(BrandType::caption()),
                                 BrandColor::warning(), this);
    audioError_->setWordWrap(true);
    audioError_->setFixedWidth(expandedWidth - 28);
    audioError_->setVisible(false);
    column->addWidget(audioError_);
    column->addWidget(makeSections());
    sections_->setVisible(false);
    connect(&engine_, &MetronomeEngine::changed, this, &FloatingMetronomeView::refresh);
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this, [this] { update(); });
    refresh();
}

QWidget* FloatingMetronomeView::makeHeader()
{
    header_ = new QWidget(this);
    play_ = new MetronomePlayButton(header_);
    connect(play_, &QAbstractButton::clicked, this, &FloatingMetronomeView::togglePlay);
    auto* lamps = new QWidget(header_);
    lampRow_ = new QHBoxLayout(lamps);
    lampRow_->setContentsMargins(0, 0, 0, 0);
    lampRow_->setSpacing(4);
    markAsDecorative(*lamps);
    tempoLabel_ = new TokenLabel({}, BrandType::font(18, BrandWeight::bold), BrandColor::text(), header_);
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
    sections_ = new QWidget(this);
    tempo_ = new MetronomeTempoSection(engine_, sections_);
    volume_ = new MetronomeVolumeSection(engine_, sections_);
    metre_ = new MetronomeMetreSection(engine_, sections_);
    presets_ = new MetronomePresetsSection(engine_, sections_);
    auto* column = new QVBoxLayout(sections_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new SectionDivider(sections_));
    column->addWidget(hovered(tempo_, "guide.metronome.panel.tempo"));
    column->addWidget(new SectionDivider(sections_));
    column->addWidget(hovered(volume_, "guide.metronome.panel.volume"));
    column->addWidget(new SectionDivider(sections_));
    column->addWidget(metre_);
    column->addWidget(new SectionDivider(sections_));
    column->addWidget(hovered(presets_, "guide.metronome.panel.presets"));
    sections_->setFixedWidth(expandedWidth - 28);
    // While guarded, the pointer reaches none of the sections' controls.
    qApp->installEventFilter(this);
    return sections_;
}

QSize FloatingMetronomeView::sizeHint() const
{
    QSize hint = layout()->sizeHint();
    hint.setWidth(expanded_ ? expandedWidth : std::max(hint.width(), collapsedMinimumWidth));
    return hint;
}

QString FloatingMetronomeView::tempoText() const
{
    return tempoLabel_->text();
}

void FloatingMetronomeView::setExpanded(bool expanded)
{
    if (expanded == expanded_)
        return;
    expanded_ = expanded;
    if (expanded)
        armGuard();
    else
        guarded_ = false;
    sections_->setVisible(expanded);
    expand_->setExpanded(expanded);
    // The new size is known at once, so that the placement keeps the corner in place.
    layout()->activate();
    updateGeometry();
    emit expandedChanged(expanded);
}

void FloatingMetronomeView::toggleExpanded()
{
    if (!expanded_)
        armGuard();
    setExpanded(!expanded_);
}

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
    mover_ = mover;
    MetronomeGrip::attach(header_, std::move(mover));
}

QStringList FloatingMetronomeView::accessibleNamedActions() const
{
    if (!mover_)
        return {};
    return {localized("a11y.metronome.position.reset")};
}

void FloatingMetronomeView::accessibleNamedAction(int index)
{
    if (mover_ && index == 0 && mover_->onReset)
        mover_->onReset();
}

void FloatingMetronomeView::rebuildLamps(int count)
{
    if (static_cast<int>(lamps_.size()) == count)
        return;
    for (BeatLED* lamp : lamps_)
        delete lamp;
    lamps_.clear();
    for (int beat = 0; beat < count; ++beat) {
        auto* lamp = new BeatLED(beat, lampRow_->parentWidget());
        lampRow_->addWidget(lamp);
        lamps_.push_back(lamp);
    }
}

void FloatingMetronomeView::refresh()
{
    rebuildLamps(MetronomeGrid(engine_.signature(), 1).groupCount());
    for (BeatLED* lamp : lamps_)
        lamp->setState(engine_.currentBeat(), engine_.isRunning());
    play_->setRunning(engine_.isRunning());
    const auto whole = static_cast<std::int64_t>(std::trunc(engine_.bpm()));
    tempoLabel_->setText(QString::number(whole));
    tempoLabel_->setAccessibleDescription(localizedFormat("a11y.metronome.bpm.value", {whole}));
    audioError_->setVisible(engine_.startFailed());
}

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
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(card, BrandColor::surface().color(this));
    painter.setPen(QPen(BrandColor::text().color(this, 0.18), 1));
    painter.drawPath(card);
}

} // namespace qv
