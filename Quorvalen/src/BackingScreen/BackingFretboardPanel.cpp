/*
 * Builds the playing fretboard and keeps it in step with the session, the controller and the app
 * state. One value, FretboardNow, carries what is playing or selected: makeNow takes it from the
 * controller and adds the bass, and show spreads it over the chord block, the neck and the tab
 * strip. The clock is given both as callbacks; the session, selection, neck and settings signals
 * lead to refresh, which also updates the menus and the options. A resize goes straight to show,
 * since only the sizes change. The widgets have to exist before the clock, and the clock before
 * the first refresh.
 */
#include "BackingScreen/BackingFretboardPanel.h"

#include "Backing/BackingSession.h"
#include "BackingScreen/BackingBassTab.h"
#include "BackingScreen/BackingNeckView.h"
#include "BackingScreen/BackingTransportRow.h"
#include "BackingScreen/FretboardChordBlock.h"
#include "BackingScreen/NeckOptionsStrip.h"
#include "BackingScreen/ScaleRuleMenu.h"
#include "BackingScreen/TrackScreenController.h"
#include "BackingScreen/TrackScreenSettings.h"
#include "BackingWidgets/BackingDropdown.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"
#include "Shell/State/AppState.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/ReadingOrder.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace qv {

BackingFretboardPanel::BackingFretboardPanel(TrackScreenController& controller, const AppState& appState,
                                             PaletteManager& palette, QWidget* parent)
    : QWidget(parent), controller_(controller), appState_(appState)
{
    chordBlock_ = new FretboardChordBlock(this);
    reportQuickHelpHover(chordBlock_, "guide.backing.neck.chord");
    scaleButton_ = new ScaleRuleButton(this);
    reportQuickHelpHover(scaleButton_, "guide.backing.neck.scale");
    // Reading and writing both go through the controller. For an unknown id the getter answers
    // QString(), the id of the first option in fillTuningMenu, so the menu still has an entry that
    // matches.
    tuningMenu_ = new BackingDropdown(
        localized("backing.tuning"), {},
        BackingDropdown::bind<QString>(
            [this] {
                // A stored id that names no tuning shows as the Scales tab's, as on the neck.
                const std::string& choice = controller_.tuningChoice();
                const bool known = std::ranges::any_of(
                    Tuning::all(), [&](const Tuning& tuning) { return tuning.id == choice; });
                return known ? QString::fromStdString(choice) : QString();
            },
            [this](const QString& chosen) { controller_.setTuningChoice(chosen.toStdString()); }),
        {.width = 170, .listWidth = 280}, this);
    tuningMenu_->setHelp(localized("backing.tuning.help"));
    reportQuickHelpHover(tuningMenu_, "guide.backing.neck.tuning");
    neck_ = new BackingNeckView(palette, this);
    options_ = new NeckOptionsStrip(palette, this);
    bassTab_ = new BackingBassTab(this);
    // Stays hidden until show finds a bass value, so that no empty strip takes up room under the
    // neck.
    bassTab_->hide();

    header_ = new QWidget(this);
    auto* headerRow = new BackingTransportRow(16, 10, header_);
    headerRow->addWidget(chordBlock_);
    // The scale menu stands a little apart from the chord block and further from the tuning
    // menu; the room around it is not part of its button.
    auto* scaleSlot = new QWidget(header_);
    auto* scaleInsets = new QHBoxLayout(scaleSlot);
    scaleInsets->setContentsMargins(12, 0, 20, 0);
    scaleInsets->addWidget(scaleButton_);
    headerRow->addWidget(scaleSlot);
    headerRow->addWidget(tuningMenu_);
    // The fretboard's rows stand 8 points apart; the display options stand further off, under
    // whichever of the neck and its tab strip comes last.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* fretboard = new QVBoxLayout;
    fretboard->setSpacing(8);
    fretboard->addWidget(header_);
    // With an alignment the neck keeps its own size at the top left instead of being stretched
    // over the cell. The tab strip's leading is counted from the same left edge, so the two line
    // up only while the neck stands there.
    fretboard->addWidget(neck_, 0, Qt::AlignLeft | Qt::AlignTop);
    fretboard->addWidget(bassTab_);
    column->addLayout(fretboard);
    column->addWidget(options_);
    // The header row was made after the neck and the strips under it.
    followLayoutOrder(*this);

    clock_ = std::make_unique<ChangeClock<FretboardNow>>(
        50, [this] { return makeNow(); }, [this](const FretboardNow& now) { show(now); });

    // The chosen rule goes straight to the session, which stays its one holder: refresh, reached
    // through scaleRuleChanged below, sets the button from the session again.
    connect(scaleButton_, &ScaleRuleButton::ruleChosen, &controller_.session(),
            &BackingSession::setScaleRule);
    connect(options_, &NeckOptionsStrip::displayChosen, &controller_, &TrackScreenController::setNeckDisplay);
    BackingSession& session = controller_.session();
    for (const auto signal :
         {&BackingSession::songChanged, &BackingSession::renderInstalled, &BackingSession::statusChanged,
          &BackingSession::mixChanged, &BackingSession::displayChanged, &BackingSession::scaleRuleChanged})
        connect(&session, signal, this, &BackingFretboardPanel::refresh);
    connect(&controller_, &TrackScreenController::selectionChanged, this, &BackingFretboardPanel::refresh);
    connect(&controller_, &TrackScreenController::neckChanged, this, &BackingFretboardPanel::refresh);
    connect(&appState_, &AppState::changed, this, &BackingFretboardPanel::refresh);
    refresh();
}

BackingFretboardPanel::~BackingFretboardPanel() = default;

void BackingFretboardPanel::refresh()
{
    clock_->setRunning(controller_.isPlaying());
    scaleButton_->setRule(controller_.session().scaleRule());
    options_->setDisplay(controller_.neckDisplay());
    fillTuningMenu();
    // Shown directly, whether or not the value differs from the last one: show also reads the
    // handedness, the neck display and the panel's width, which are not taken from FretboardNow.
    show(clock_->current());
}

void BackingFretboardPanel::fillTuningMenu()
{
    // Rebuilt on each refresh because the first entry names the app's current tuning, which can
    // change while the panel is open.
    std::vector<BackingDropdown::Option> options{
        BackingDropdown::option(QString(), localized("backing.tuning.likeScales"),
                                QString::fromStdString(localizedName(appState_.tuning())))};
    for (const auto& tuning : Tuning::all())
        options.push_back(BackingDropdown::option(QString::fromStdString(tuning.id),
                                                  QString::fromStdString(localizedName(tuning))));
    tuningMenu_->setOptions(std::move(options));
}

FretboardNow BackingFretboardPanel::makeNow() const
{
    FretboardNow now = controller_.fretboardNow();
    const BackingSession& session = controller_.session();
    // The bass is worked out from the bar, pulses and count-in already in now, so the controller's
    // value has to be fetched first. The tuning is chosen by the same call as in show; with
    // another one the marks would sit on the wrong strings. A muted bass turns the flag off even
    // when its notes are switched on.
    now.bass =
        BassView::make({session.render(), session.chart(), session.showBassNotes() && !session.bassMuted(),
                        now.played, now.pulses, now.countingIn, session.loopPosition(),
                        TrackScreenSettings::shownTuning(controller_.tuningChoice(), appState_.tuning())});
    return now;
}

void BackingFretboardPanel::show(const FretboardNow& now)
{
    chordBlock_->setNow(now);
    // The neck, the tab strip and the header all take their sizes from this one value. At a width
    // of 624 the scale is 624 / 780 = 0.8: the neck is laid out in 780 points, the tab gets 544
    // after a leading of 40, and the header may be 588 wide.
    const auto sizing = NeckSizing::make(width());
    BackingNeckContent content;
    content.tuning = TrackScreenSettings::shownTuning(controller_.tuningChoice(), appState_.tuning());
    content.scale = now.scale;
    content.chord = now.chordForColors;
    content.onlyChordTones = now.onlyChordTones;
    content.leftHanded = appState_.isLeftHanded();
    content.display = controller_.neckDisplay();
    content.availableWidth = sizing.availableWidth;
    // The content is built anew on each call, so without a bass the marks stay empty and earlier
    // rings disappear.
    if (now.bass)
        content.bassMarks = now.bass->marks;
    neck_->setContent(content);
    bassTab_->setVisible(now.bass.has_value());
    bassTab_->setBarArea(sizing.tabWidth(), sizing.tabLeading());
    if (now.bass)
        bassTab_->setContent(NoteNaming::stringNames(content.tuning.displayStringNames(false)), now.bass->tab,
                             now.bass->pulses);
    neck_->setScale(sizing.scale);
    // The header wraps within the neck's width once the room is known.
    if (const auto widest = sizing.headerWidth(width()))
        header_->setMaximumWidth(static_cast<int>(std::ceil(*widest)));
    neck_->setSpokenScale(QString::fromStdString(now.scaleName.value_or("")));
}

void BackingFretboardPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Sizes depend on width(), which already holds the new value here. The menus do not depend on
    // it, so a full refresh is not needed.
    show(clock_->current());
}

} // namespace qv
