/*
 * Lays out the player's controls in one row and ties them to the controller and its session. Input
 * goes one way, from a control to the controller or session, and the display comes back through
 * refresh(), which rereads the state on the session's signals. The key and style buttons open
 * menus whose choices are applied by callbacks. The bass knob stands apart: it talks to the shared
 * pedalboard engine in both directions and is not touched by refresh(). Widgets are mostly made
 * without a parent first, then given one in the order a screen reader should meet them.
 */
#include "BackingScreen/BackingTransportBar.h"

#include "Backing/BackingSession.h"
#include "Backing/CarnetEntries.h"
#include "BackingScreen/BackingStatusText.h"
#include "BackingScreen/BackingTransportRow.h"
#include "BackingScreen/TrackScreenController.h"
#include "BackingScreen/TransportMenuLabel.h"
#include "BackingScreen/TransportMetreButton.h"
#include "BackingScreen/VolumeKnobScale.h"
#include "BackingStyleMenu/BackingStyleMenu.h"
#include "BackingWidgets/PillIconButton.h"
#include "Notation/ScoreFacts.h"
#include "Pedalboard/PedalboardEngine.h"
#include "QuorvalenBacking/Editing/KeyMenuChoices.h"
#include "ScoreWidgets/ScoreDropdownList.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/FirstBaselineRow.h"
#include "Shell/Views/QuickHelpHover.h"

#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Library/BackingTemplate.h"
#include "QuorvalenDesign/BackingKnob.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/BusySpinner.h"
#include "QuorvalenDesign/PopupPlace.h"
#include "QuorvalenDesign/TempoField.h"
#include "QuorvalenDesign/WarningLine.h"
#include "Shell/Views/TokenColor.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <initializer_list>
#include <optional>
#include <vector>

namespace qv {
namespace {

// Puts widgets side by side in a new box without margins. The children are reparented in the order
// given, so the box's child order matches what is seen, and a box made by an earlier call can
// itself be a child.
QWidget* group(QWidget* parent, std::initializer_list<QWidget*> children, int spacing)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    for (QWidget* child : children) {
        child->setParent(box);
        row->addWidget(child);
    }
    return box;
}

// Returns a label without a parent, which the caller must place. The accessible name is the plain
// localized text, not the styled one that is drawn.
QLabel* caption(const char* key)
{
    auto* label = new QLabel(BrandType::styledText(BrandType::label(), localized(key)));
    label->setFont(BrandType::textFont(BrandType::label()));
    label->setAccessibleName(localized(key));
    keepTokenColor(*label, QPalette::WindowText, BrandColor::textTertiary());
    return label;
}

// The number's baseline: the field centres its one-line well in its height.
double tempoBaseline(const QWidget& field, const QSize& size)
{
    // The cast holds only for a TempoField, so this function must be paired with that widget
    // alone. In a field 30 high, a font of height 16 and ascent 12 gives (30 - 16) / 2 + 12 = 19.
    const QFontMetricsF metrics(static_cast<const TempoField&>(field).lineEdit()->font());
    return (size.height() - metrics.height()) / 2 + metrics.ascent();
}

// The transposition pair lines up with the texts 5 points below its middle.
double stepsBaseline(const QWidget&, const QSize& size)
{
    // For the 22 point step buttons this gives 11 + 5 = 16.
    return size.height() / 2.0 + 5;
}

// Like metreBaseline() below, casts without a check: the row must pass it the widget type it
// names.
double menuLabelBaseline(const QWidget& label, const QSize& size)
{
    return static_cast<const TransportMenuLabel&>(label).firstBaseline(size);
}

double metreBaseline(const QWidget& button, const QSize& size)
{
    return static_cast<const TransportMetreButton&>(button).firstBaseline(size);
}

} // namespace

BackingTransportBar::BackingTransportBar(TrackScreenController& controller, QWidget* songRow, QWidget* parent)
    : QWidget(parent), controller_(controller)
{
    play_ = new BrandButton(BrandButtonKind::primary, localized("backing.play"));
    play_->setLabelFont(BrandType::font(BrandType::body().size, BrandWeight::bold));
    play_->setLabelSpacing(6, 8);
    play_->setToolTip(localized("backing.play.help"));
    reportQuickHelpHover(play_, "guide.backing.transport.play");
    status_ = new QLabel;
    status_->setFont(BrandType::font(BrandType::caption().size, BrandWeight::semibold));
    keepTokenColor(*status_, QPalette::WindowText, BrandColor::textSecondary());
    failure_ = new WarningLine(
        {"exclamationmark.triangle.fill", BrandType::caption().size, 5, BrandColor::warning()});
    failure_->fitText(220, 2);
    spinner_ = new BusySpinner;
    // Spinner, status and failure share one box, so refresh() can hide them together and leave no
    // empty place beside the play button.
    statusBox_ = group(this, {spinner_, status_, failure_}, 6);
    for (QWidget* child : std::initializer_list<QWidget*>{spinner_, status_, failure_})
        statusBox_->layout()->setAlignment(child, Qt::AlignVCenter);

    key_ = new TransportMenuLabel(localized("backing.key"), 24, BrandColor::music());
    reportQuickHelpHover(key_, "guide.backing.transport.key");
    const PillFace step{QSize(24, 22), 9, QFont::Bold};
    // The local pointers keep the button type for connecting clicked further down.
    auto* down = new PillIconButton("minus", localized("backing.transpose.down"), step);
    auto* up = new PillIconButton("plus", localized("backing.transpose.up"), step);
    down_ = down;
    up_ = up;
    for (QWidget* step : {down_, up_})
        reportQuickHelpHover(step, "guide.backing.transport.semitone");
    style_ = new TransportMenuLabel(localized("backing.style"), 18, BrandColor::text());
    style_->setToolTip(localized("backing.template.hint"));
    reportQuickHelpHover(style_, "guide.backing.transport.style");
    tempo_ =
        new TempoField(controller_.session().tempo(), 1, TempoRange{40, 300}, true, 14, BrandColor::accent());
    reportQuickHelpHover(tempo_, "guide.backing.transport.tempo");
    meter_ = new TransportMetreButton;
    meter_->setToolTip(localized("backing.meter.edit"));
    meter_->setAccessibleDescription(localized("backing.meter.edit"));
    reportQuickHelpHover(meter_, "guide.backing.transport.meter");

    // Starts from the controller's volume; refresh() keeps the knob up to date afterwards.
    backingKnob_ = new BackingKnob(localized("backing.volume.backing").toUpper(),
                                   static_cast<float>(controller_.backingVolume()), 32, DecibelRange{-30, 0},
                                   true, true);
    // Drawn in capitals, named as written: a reader would spell the capitals out.
    backingKnob_->setAccessibleName(localized("backing.volume.backing"));
    reportQuickHelpHover(backingKnob_, "guide.backing.transport.volume");
    std::vector<QWidget*> knobs;
    // Without a shared engine no bass knob is made, and the knob box holds the backing knob alone.
    if (PedalboardEngine* engine = PedalboardEngine::shared()) {
        // The knob works in positions and the engine in gain: bassPosition() converts one way here
        // and bassDB() converts back when the knob is turned.
        bassKnob_ = new BackingKnob(localized("backing.volume.bass").toUpper(),
                                    static_cast<float>(VolumeKnobScale::bassPosition(engine->outputGain())),
                                    32, DecibelRange{-24, 12}, false, true);
        bassKnob_->setAccessibleName(localized("backing.volume.bass"));
        reportQuickHelpHover(bassKnob_, "guide.backing.transport.volume");
        // The engine is the connection's context object, so Qt drops the connection if the engine
        // is destroyed and the captured pointer is not used after that.
        connect(bassKnob_, &RotaryKnob::valueChanged, engine, [engine](double value) {
            engine->setOutputGain(static_cast<float>(VolumeKnobScale::bassDB(value)));
        });
        // The amp page sets the same output gain.
        connect(engine, &PedalboardEngine::gainsChanged, bassKnob_, [this, engine] {
            // Without the blocker, setting the knob could emit valueChanged and write a converted
            // gain back to the engine that has just announced its own.
            const QSignalBlocker blocker(bassKnob_);
            bassKnob_->setValue(static_cast<float>(VolumeKnobScale::bassPosition(engine->outputGain())));
        });
        knobs.push_back(bassKnob_);
    }
    // Added after the bass knob, so the bass stands to the left of the backing.
    knobs.push_back(backingKnob_);

    // Children in reading order: a screen reader walks them as they stand.
    QWidget* playGroup = group(this, {play_, statusBox_}, 10);
    playGroup->layout()->setAlignment(statusBox_, Qt::AlignVCenter);
    auto* controls = new QWidget(this);
    // Each widget is added with a function that tells where its first text baseline lies for a
    // given size, so texts of different heights and fonts stand on one line.
    auto* controlsLine = new FirstBaselineRow(controls, 16);
    // The setParent() calls from here to the metre button follow the order of the addWidget()
    // calls below. Move a control in one and it must move in the other, or the reading order parts
    // from what is seen.
    key_->setParent(controls);
    QWidget* steps = group(controls, {down_, up_}, 4);
    style_->setParent(controls);
    auto* tempoRow = new QWidget(controls);
    auto* tempoLine = new FirstBaselineRow(tempoRow, 6);
    QLabel* tempoCaption = caption("backing.tempo");
    tempoCaption->setParent(tempoRow);
    tempo_->setParent(tempoRow);
    tempoLine->addWidget(tempoCaption, FirstBaselineRow::centredTextBaseline);
    tempoLine->addWidget(tempo_, tempoBaseline);
    meter_->setParent(controls);
    controlsLine->addWidget(key_, menuLabelBaseline);
    controlsLine->addWidget(steps, stepsBaseline);
    controlsLine->addWidget(style_, menuLabelBaseline);
    // The caption and field are already aligned in a row of their own, so the outer row asks that
    // inner layout for its baseline and ignores the arguments.
    controlsLine->addWidget(tempoRow,
                            [tempoLine](const QWidget&, const QSize&) { return tempoLine->firstBaseline(); });
    controlsLine->addWidget(meter_, metreBaseline);
    auto* row = new BackingTransportRow(22, 12, this);
    row->addWidget(playGroup);
    row->addWidget(controls);
    auto* knobBox = new QWidget(this);
    auto* knobRow = new QHBoxLayout(knobBox);
    knobRow->setContentsMargins(0, 0, 0, 0);
    knobRow->setSpacing(10);
    for (QWidget* knob : knobs)
        knobRow->addWidget(knob);
    row->addWidget(knobBox);
    // The song row is optional; without it the bar ends with the knobs.
    if (songRow != nullptr)
        row->addWidget(songRow);

    connect(play_, &QAbstractButton::clicked, &controller_, &TrackScreenController::playOrStop);
    connect(down, &QAbstractButton::clicked, &controller_, [this] { controller_.stepTransposition(-1); });
    connect(up, &QAbstractButton::clicked, &controller_, [this] { controller_.stepTransposition(1); });
    connect(key_, &QAbstractButton::clicked, this, &BackingTransportBar::chooseKey);
    connect(style_, &QAbstractButton::clicked, this, &BackingTransportBar::chooseStyle);
    connect(tempo_, &TempoField::bpmChanged, &controller_, &TrackScreenController::setTempo);
    // The metre is not changed here: the click is passed on as a request for the song editor.
    connect(meter_, &QAbstractButton::clicked, this, &BackingTransportBar::editRequested);
    connect(backingKnob_, &RotaryKnob::valueChanged, &controller_, &TrackScreenController::setBackingVolume);
    BackingSession& session = controller_.session();
    // The four signals share one handler that rereads everything, so the order in which they
    // arrive does not matter.
    for (const auto signal : {&BackingSession::statusChanged, &BackingSession::songChanged,
                              &BackingSession::mixChanged, &BackingSession::renderInstalled})
        connect(&session, signal, this, &BackingTransportBar::refresh);
    refresh();
}

void BackingTransportBar::refresh()
{
    const BackingSession& session = controller_.session();
    const bool playing = controller_.isPlaying();
    play_->setText(localized(playing ? "backing.stop" : "backing.play"));
    play_->setSymbol(playing ? "stop.fill" : "play.fill");
    const BackingSession::Status status = session.status();
    // Three cases follow. While preparing, spinner and status text show and the failure text is
    // emptied. Otherwise the text from backingStatusText() shows if there is one. With neither,
    // the whole box is hidden.
    const bool preparing = status == BackingSession::Status::preparing;
    status_->setText(preparing ? localized("backing.status.preparing") : QString());
    failure_->setText(preparing ? QString() : backingStatusText(session));
    status_->setVisible(preparing);
    // Depends on the text set just above, so the order matters.
    failure_->setVisible(!failure_->text().isEmpty());
    // The spinner turns only while shown, so only while the song is being prepared.
    spinner_->setVisible(preparing);
    // Asks for the text and not for isVisible(), which is false for a child whose box is hidden
    // and would keep the box hidden for good.
    statusBox_->setVisible(preparing || !failure_->text().isEmpty());
    // The button shows the session's key(), whereas chooseKey() builds its list from the written
    // key.
    const QString keyName = ScoreFacts::keyName(session.key());
    key_->setName(keyName);
    const QString styleName = carnet::styleName(session.style().id);
    style_->setName(styleName);
    tempo_->setBpm(session.tempo());
    const QString meter = QString::fromStdString(session.chart().meter.description());
    meter_->setFraction(meter);
    // The value has just been read from the controller; without the blocker the knob could send it
    // back as if the player had turned it.
    const QSignalBlocker blocker(backingKnob_);
    backingKnob_->setValue(controller_.backingVolume());
}

void BackingTransportBar::chooseKey()
{
    BackingSession& session = controller_.session();
    // One list at a time: a further click while keyList_ is set does nothing.
    if (keyList_ != nullptr)
        return;
    // The same menu as the song editor's: the twelve keys of the written key's mode from C (A
    // minor) up, each naming the transposition that reaches it.
    const auto choices = keyMenuChoices(session.writtenKey());
    std::vector<ScoreDropdown::Option> options;
    // The index of the choice in force: with a transposition of 2, the entry whose offset is 2. It
    // stays empty if no offset matches.
    std::optional<std::size_t> heard;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const KeyMenuChoice& choice = choices[i];
        // The options are built in the order of the choices, so the index the list hands back
        // picks from either. The extra note goes to the written key alone.
        options.push_back(
            {static_cast<qlonglong>(choice.offset), ScoreFacts::keyName(choice.key),
             choice.isWritten ? std::optional(localized("backing.key.original")) : std::nullopt});
        if (choice.offset == session.transposition())
            heard = i;
    }
    // The callback runs after this function has returned, so it keeps its own copy of the choices.
    // The session is held by reference and must outlive the list.
    auto* list = new ScoreDropdownList(
        options, heard, 220,
        [this, &session, choices](std::size_t index) {
            session.setTransposition(static_cast<int>(choices[index].offset));
            if (keyList_ != nullptr)
                keyList_->close();
        },
        this);
    list->setBackground(BrandColor::surface());
    keyList_ = list;
    // Sized before it is moved, because the place under the button is worked out from the list's
    // size.
    list->adjustSize();
    list->move(popupplace::below(*key_, key_->rect(), list->size(), 0));
    list->show();
    // Focus comes after show(), so the arrow and Enter keys go to the list and not to the button
    // that opened it.
    list->setFocus(Qt::PopupFocusReason);
}

void BackingTransportBar::chooseStyle()
{
    // A style goes straight to the session, while a template is loaded through the controller.
    QMenu* menu = BackingStyleMenu::makeMenu(
        controller_.session().style().id, true,
        [this](const BackingStyle& style) { controller_.session().setStyle(style); },
        [this](const BackingTemplate& backingTemplate) { controller_.loadTemplate(backingTemplate); }, this);
    // A new menu is made for each click. Without this attribute each closed menu would live on as
    // a child of the bar.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // popup() returns at once, so the choice arrives later through the callbacks above.
    menu->popup(BackingStyleMenu::menuOrigin(*style_));
}

} // namespace qv
