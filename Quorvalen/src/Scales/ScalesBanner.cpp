/*
 * Lays out three popup fields, a play button and a line of facts, and keeps them in step with
 * AppState and the player. A choice in a popup is written to AppState alone; its changed signal
 * then runs refresh(), which rewrites the fields and facts from the state. The play button follows
 * the player's own signal instead, so it does not depend on what started or stopped the scale. The
 * popups' contents come from callbacks that read the state when they are called and receive a
 * function that closes the popup.
 */
#include "Scales/ScalesBanner.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMenuField.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/SpokenElement.h"
#include "QuorvalenModels/Theory/Scale.h"
#include "QuorvalenModels/Theory/Tuning.h"
#include "Scales/ChoiceList.h"
#include "Scales/ContentScaled.h"
#include "Scales/ScalePickerView.h"
#include "Scales/ScaleTexts.h"
#include "Scales/ScalesController.h"
#include "Scales/ScalesPlayer.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/State/AppState.h"
#include "Shell/Views/FirstBaselineRow.h"
#include "Shell/Views/FirstFitLayout.h"
#include "Shell/Views/KeyMonitor.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/TokenLabel.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

// Reads the strings from last to first: strings of 64 and 59 are spoken as the names of notes 11,
// then 4.
QString tuningSpokenValue(const Tuning& tuning)
{
    QStringList names;
    for (auto it = tuning.strings.rbegin(); it != tuning.strings.rend(); ++it)
        names << QString::fromStdString(spokenNoteName(*it));
    return names.join(u' ');
}

} // namespace

ScalesBanner::ScalesBanner(ScalesController& controller, double contentFontScale, QWidget* parent)
    : QWidget(parent), controller_(controller)
{
    AppState& state = controller_.state();
    // The popup callbacks run after this constructor has returned. Their capture of state stays
    // valid because state is itself a reference, so they are bound to the controller's AppState
    // and not to a local object.
    tonic_ = new BrandMenuField(
        localized("scales.tonic.label"), QString(), 110, std::nullopt, localized("a11y.tonic.hint"),
        [&state](std::function<void()> close) {
            std::vector<QString> titles;
            // Titles are added in pitch order from 0, so a title's index is its pitch class:
            // rootNote() serves as the selected index, and the chosen index goes straight to
            // setRootNote().
            for (int pitch = 0; pitch < 12; ++pitch)
                titles.push_back(QString::fromStdString(tonicTitle(pitch)));
            return makeChoiceList(titles, state.rootNote(), 140, [&state, close](int pitch) {
                state.setRootNote(pitch);
                close();
            });
        },
        this);
    scale_ = new BrandMenuField(
        localized("scales.scale.label"), QString(), 280, std::nullopt, localized("a11y.scale.hint"),
        [&state](std::function<void()> close) {
            auto* picker = new ScalePickerView(state);
            // Without a screen primaryScreen() returns null, and pickerHeight() then gets no value
            // and uses its fixed height.
            const QScreen* screen = QGuiApplication::primaryScreen();
            picker->setFixedSize(
                300,
                pickerHeight(screen ? std::optional(screen->availableGeometry().height()) : std::nullopt));
            // The picker is its own context object, so the connection ends with the picker.
            QObject::connect(picker, &ScalePickerView::closeRequested, picker, close);
            return picker;
        },
        this);
    tuning_ = new BrandMenuField(
        localized("scales.tuning.label"), QString(), 180, std::nullopt, localized("a11y.tuning.hint"),
        [&state](std::function<void()> close) {
            std::vector<QString> titles;
            // Stays -1 when the current tuning equals none of the listed ones.
            int selected = -1;
            const auto& tunings = Tuning::all();
            for (std::size_t i = 0; i < tunings.size(); ++i) {
                titles.push_back(QString::fromStdString(localizedName(tunings[i])));
                if (tunings[i] == state.tuning())
                    selected = static_cast<int>(i);
            }
            // No tuning is skipped above, so the list's index is also the index in Tuning::all().
            return makeChoiceList(titles, selected, 230, [&state, close](int index) {
                state.setTuning(Tuning::all()[static_cast<std::size_t>(index)]);
                close();
            });
        },
        this);
    reportQuickHelpHover(tonic_, "guide.scales.banner.tonic");
    reportQuickHelpHover(scale_, "guide.scales.banner.scale");
    reportQuickHelpHover(tuning_, "guide.scales.banner.tuning");

    play_ = new BrandButton(BrandButtonKind::primary, QString(), this);
    reportQuickHelpHover(play_, "guide.scales.banner.listen");
    connect(play_, &QAbstractButton::clicked, &controller_, &ScalesController::toggleScalePlayback);
    space_ = new KeyMonitor(this, Qt::Key_Space, [this] { controller_.toggleScalePlayback(); });

    // The three fields share one widget, so the layout places them as a unit and has just two
    // items, the fields and the play button. The button has to be added last to be the one put at
    // the row's end.
    auto* fields = new QWidget(this);
    auto* fieldRow = new QHBoxLayout(fields);
    fieldRow->setContentsMargins(0, 0, 0, 0);
    fieldRow->setSpacing(16);
    fieldRow->addWidget(tonic_, 0, Qt::AlignBottom);
    fieldRow->addWidget(scale_, 0, Qt::AlignBottom);
    fieldRow->addWidget(tuning_, 0, Qt::AlignBottom);
    auto* controls = new FirstFitLayout(28, 12, Qt::AlignBottom);
    controls->setLastAtRowEnd(true);
    controls->addWidget(fields);
    controls->addWidget(play_);
    // Read as it stands: the fields, then the play button at the row's end.
    fields->stackUnder(play_);

    category_ = new BrandSectionLabel(QString(), this);
    // The scale field already names the scale; its family is only for the eye.
    markAsDecorative(*category_);
    auto* facts = new FirstFitLayout(28, 8, Qt::AlignBottom);
    facts->addWidget(category_);
    // makeFact() also sets formula_ and notes_, which are null until then, so both calls have to
    // come before refresh().
    formulaFact_ = makeFact("scales.info.formula", formula_, contentFontScale);
    notesFact_ = makeFact("scales.info.notes", notes_, contentFontScale);
    facts->addWidget(formulaFact_);
    facts->addWidget(notesFact_);
    auto* factsLine = new QWidget(this);
    factsLine->setLayout(facts);
    reportQuickHelpHover(factsLine, "guide.scales.banner.facts");

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addLayout(controls);
    column->addWidget(factsLine);

    connect(&state, &AppState::changed, this, &ScalesBanner::refresh);
    connect(&controller_.player(), &ScalesPlayer::changed, this, &ScalesBanner::refreshPlayButton);
    // The signals tell only of later changes, so the texts left empty above are filled by these
    // two calls.
    refresh();
    refreshPlayButton();
}

// Returns the spoken element and hands the value label back through the reference, for refresh()
// to write to. Both labels are children of the element, which belongs to the banner.
SpokenElement* ScalesBanner::makeFact(std::string_view captionKey, BrandMusicLabel*& value,
                                      double contentFontScale)
{
    auto* fact = new SpokenElement(localized(captionKey), this);
    auto* row = new FirstBaselineRow(fact, 8);
    auto* caption = new TokenLabel(BrandType::styledText(BrandType::label(), localized(captionKey)),
                                   BrandType::textFont(BrandType::label()), BrandColor::textTertiary(), fact);
    value = new BrandMusicLabel(QString(), BrandType::sectionTitle(), BrandColor::music(), fact);
    BrandMusicText::Options options;
    options.minimumScale = 0.7;
    value->setOptions(options);
    ContentScaled::follow(*value, contentFontScale);
    row->addWidget(caption, FirstBaselineRow::centredTextBaseline);
    row->addWidget(value, FirstBaselineRow::musicTextBaseline);
    return fact;
}

int ScalesBanner::pickerHeight(std::optional<int> screenHeight)
{
    if (!screenHeight)
        return 500;
    // Leaves 300 of the screen free within limits: 1000 gives 700, 600 gives 300 and is raised to
    // 420, 1400 gives 1100 and is lowered to 900.
    return std::clamp(*screenHeight - 300, 420, 900);
}

QString ScalesBanner::notesText() const
{
    return QString::fromStdString(controller_.state().scaleNotesText());
}

// Runs on every change of the state and rewrites everything without asking what changed.
void ScalesBanner::refresh()
{
    const AppState& state = controller_.state();
    tonic_->setValue(QString::fromStdString(state.noteName(state.rootNote())),
                     QString::fromStdString(spokenNoteName(state.rootNote())));
    scale_->setValue(QString::fromStdString(scaleDisplayName(state.selectedScale())));
    tuning_->setValue(QString::fromStdString(localizedName(state.tuning())),
                      tuningSpokenValue(state.tuning()));
    category_->setText(QString::fromStdString(localizedName(state.selectedScale().category)));
    const std::string& formula = state.selectedScale().formula;
    // This formula is stored as a French phrase, so it is replaced by a localized text; other
    // formulas are shown as stored. The comparison is exact, so the phrase here and in the scale
    // data have to stay the same.
    formula_->setText(formula == "tous les demi-tons" ? localized("scale.chromatic.formula")
                                                      : QString::fromStdString(formula));
    notes_->setText(notesText());
    // The spoken values are read back from the labels, so the labels have to be set first.
    formulaFact_->setSpokenValue(formula_->text());
    notesFact_->setSpokenValue(notes_->text());
}

void ScalesBanner::refreshPlayButton()
{
    // Read once, so that the text, symbol and spoken texts describe the same state.
    const bool playing = controller_.isScalePlaying();
    play_->setText(localized(playing ? "scales.stop" : "scales.play"));
    play_->setSymbol(playing ? "stop.fill" : "play.fill");
    play_->setAccessibleName(localized(playing ? "a11y.stop.scale.label" : "a11y.play.scale.label"));
    play_->setAccessibleDescription(localized(playing ? "a11y.stop.scale.hint" : "a11y.play.scale.hint"));
    // The two texts can differ in width, so the layout is told to measure the button again.
    play_->updateGeometry();
}

} // namespace qv
