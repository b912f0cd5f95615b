/*
 * Builds the guitar strip's row of controls and its knobs from the session's present state. The
 * widgets read their starting value while being built and write back through the session or
 * SoundEdits when used, so a new value shows once they are built again. In the text menus an empty
 * string stands for the style's or the automatic choice, which matches an optional without a value
 * in the sound. The callbacks capture the session by reference, so it must outlive the widgets.
 */
#include "BackingSound/InstrumentControls.h"

#include "Backing/BackingSession.h"
#include "BackingSound/DrumDrawButton.h"
#include "BackingSound/KnobFormats.h"
#include "BackingSound/SectionQueries.h"
#include "BackingSound/SoundEdits.h"
#include "BackingSound/SoundLabels.h"
#include "BackingSound/SoundPanelContext.h"
#include "BackingSound/SoundPanelParts.h"
#include "BackingSound/SoundRanges.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Guitar/GuitarSchool.h"
#include "QuorvalenDesign/BackingIconControls.h"
#include "QuorvalenDesign/BackingIconKnob.h"

#include <algorithm>

namespace qv {

namespace {

using namespace SoundPanelParts;

std::string guitarPlayIcon(GuitarPlay play)
{
    switch (play) {
    case GuitarPlay::open:
        return "icone-jeu-accords";
    case GuitarPlay::palmMute:
        return "icone-jeu-etouffe";
    case GuitarPlay::arpeggio:
        return "icone-jeu-arpege";
    }
    // Reached when an integer cast to GuitarPlay matches no case; the chords icon is the fallback.
    return "icone-jeu-accords";
}

QWidget* guitarPlayMenu(BackingSession& session, const std::vector<GuitarPlay>& choices)
{
    std::vector<QVariant> options;
    for (GuitarPlay play : choices)
        options.emplace_back(static_cast<int>(play));
    // The stored play may be missing from the choices handed in. The menu is then set to open, but
    // the session keeps its stored play until the user picks one.
    const bool offered = std::find(choices.begin(), choices.end(), session.guitarPlay()) != choices.end();
    auto* menu = new BackingIconMenu(
        localized("backing.guitarplay"), options,
        static_cast<int>(offered ? session.guitarPlay() : GuitarPlay::open),
        [](const QVariant& option) { return guitarPlayIcon(static_cast<GuitarPlay>(option.toInt())); },
        [](const QVariant& option) {
            return localized(std::string("backing.guitarplay.")
                             + std::string(rawValue(static_cast<GuitarPlay>(option.toInt()))));
        });
    // Passing the menu as context object ends the connection when the menu is destroyed.
    QObject::connect(menu, &BackingIconMenu::selected, menu, [&session](const QVariant& option) {
        session.setGuitarPlay(static_cast<GuitarPlay>(option.toInt()));
    });
    return menu;
}

QWidget* guitarToneMenu(BackingSession& session)
{
    // The leading empty entry is the style's own tone, and value_or turns an unset tone into it,
    // so the menu has an entry to show in that case.
    std::vector<std::string> tones{""};
    for (std::string& id : SoundLabels::styleIDsByDisplayName())
        tones.push_back(std::move(id));
    return textMenu({
        localized("backing.sound.guitarTone"),
        tones,
        session.sound().guitarTone.value_or(std::string()),
        [](const std::string&) { return std::string("icone-ampli"); },
        [](const std::string& id) {
            return id.empty() ? localized("backing.sound.guitarTone.style") : SoundLabels::styleName(id);
        },
        std::nullopt,
        [&session](const std::string& id) { SoundEdits::chooseText(session, &BackingSound::guitarTone, id); },
    });
}

QWidget* guitarDriveToggle(BackingSession& session, bool heavyDrive)
{
    // Heavy drive shows the toggle on and disables it, whatever the session holds. With heavyDrive
    // true and a stored drive of false it reads on while the stored false survives, so that
    // setting shows again once a tone without heavy drive is in use.
    auto* toggle = powerToggle(
        localized("backing.guitardrive"), heavyDrive || session.guitarDrive(), false, false,
        [&session, heavyDrive](bool on) {
            if (!heavyDrive)
                session.setGuitarDrive(on);
        },
        "icone-disto");
    toggle->setEnabled(!heavyDrive);
    return toggle;
}

QWidget* guitarScaleMenu(BackingSession& session)
{
    // Without a guitar school the menu is handed a text telling why the scale does not apply; with
    // one it gets nullopt. A stored rule is passed on as the selected value either way.
    const BackingSound& sound = session.sound();
    return textMenu({
        localized("backing.guitar.scale"),
        scaleChoices(),
        sound.guitarScale.value_or(std::string()),
        [](const std::string&) { return std::string("icone-gamme"); },
        [](const std::string& rule) {
            return rule.empty() ? localized("backing.guitar.scale.style") : SoundLabels::scaleRuleName(rule);
        },
        sound.guitarSchool ? std::nullopt : std::optional(localized("backing.guitar.scale.none")),
        [&session](const std::string& rule) {
            SoundEdits::chooseText(session, &BackingSound::guitarScale, rule);
        },
    });
}

QWidget* guitarSchoolMenu(BackingSession& session)
{
    std::vector<std::string> schools{""};
    for (const std::string& id : GuitarSchools::ids())
        schools.push_back(id);
    BackingIconMenu* menu = textMenu({
        localized("backing.brass.school"),
        schools,
        session.sound().guitarSchool.value_or(std::string()),
        [](const std::string&) { return std::string("icone-ecole"); },
        [](const std::string& id) {
            return localized(id.empty() ? std::string("backing.brass.school.auto")
                                        : "backing.guitar.school." + id);
        },
        std::nullopt,
        [&session](const std::string& id) {
            SoundEdits::chooseText(session, &BackingSound::guitarSchool, id);
        },
    });
    reportHover(*menu, QStringLiteral("guide.backing.sound.schools"));
    return menu;
}

} // namespace

const std::vector<std::string>& scaleChoices()
{
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // callers that hold it.
    static const std::vector<std::string> choices{
        "", "chord", "chord.compatible", "chord.blues", "chord.bebop", "key", "key.blues"};
    return choices;
}

std::vector<QWidget*> guitarControls(SoundPanelContext& context, const std::vector<GuitarPlay>& choices,
                                     bool heavyDrive)
{
    BackingSession& session = context.session;
    const bool on = !session.mutedTracks().contains(BackingRenderer::Group::guitar);
    std::vector<QWidget*> widgets;
    // The section mark is asked for while the guitar is on. The switch is stored as a mute, hence
    // the inverted value in the callback.
    widgets.push_back(
        powerToggle(localized("backing.mixer.guitar"), on,
                    on && SectionQueries::tacetSomewhere(session.chart(), SectionInstrument::guitar), false,
                    [&session](bool isOn) {
                        SoundEdits::setGroupMuted(session, BackingRenderer::Group::guitar, !isOn);
                    }));
    widgets.push_back(guitarPlayMenu(session, choices));
    widgets.push_back(guitarToneMenu(session));
    widgets.push_back(guitarDriveToggle(session, heavyDrive));
    widgets.push_back(guitarScaleMenu(session));
    widgets.push_back(guitarSchoolMenu(session));
    // A retake needs a chosen school; without one the button is given the reason it cannot be
    // used.
    auto* retake = new DrumDrawButton(
        session.sound().guitarSchool ? std::nullopt : std::optional(localized("backing.guitar.retake.none")),
        localized("backing.guitar.retake.help"));
    // The flash is kept in the panel's context because drawing changes the sound, after which the
    // rows are built again with a new button.
    retake->keepFlashIn(context.drawFlashes);
    QObject::connect(retake, &DrumDrawButton::drawn, retake,
                     [&session] { SoundEdits::anotherTake(session, &BackingSound::guitarTake); });
    reportHover(*retake, QStringLiteral("guide.backing.sound.schools"));
    widgets.push_back(retake);
    return widgets;
}

std::vector<QWidget*> guitarKnobs(SoundPanelContext& context)
{
    BackingSession& session = context.session;
    BackingIconKnob::Setup setup;
    setup.icon = "icone-egrene";
    setup.name = localized("backing.sound.knob.spread");
    // The middle position is a factor of 1: spread(0.5) is 2 to the power 2 × 0.5 − 1, which is 0.
    setup.reset = 0.5F;
    setup.text = KnobFormats::spreadText;
    setup.commitsOnRelease = true;
    setup.size = 32;
    setup.onChange = [&session](float position) {
        // The knob moves in positions while the sound stores factors, so 0.75 is written as 2 to
        // the power 0.5, about 1.41.
        SoundEdits::editSound(
            session, [position](BackingSound& s) { s.guitarSpread = KnobFormats::spread(position); });
    };
    auto* spread = new BackingIconKnob(
        std::move(setup), KnobFormats::spreadPosition(soundInKnobRanges(session.sound()).guitarSpread));
    return {brightnessKnob(session, &BackingSound::guitarBright), spread};
}

} // namespace qv
