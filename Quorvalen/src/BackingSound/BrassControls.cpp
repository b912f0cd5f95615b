/*
 * Builds the brass row and its two amount knobs for the sound panel. Each menu reads an optional
 * text field of the session's sound, shows a default when nothing is stored, and sends the choice
 * through SoundEdits. The caller decides in advance, through the flags, whether the brass is on,
 * set by section, or applies at all; the builders only turn that into widgets. The session is
 * captured by reference throughout and must outlive what is returned.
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

#include "QuorvalenBacking/Brass/BrassFormation.h"
#include "QuorvalenBacking/Brass/BrassLevel.h"
#include "QuorvalenBacking/Brass/BrassSchool.h"
#include "QuorvalenDesign/BackingIconControls.h"
#include "QuorvalenDesign/BackingIconKnob.h"

namespace qv {

namespace {

using namespace SoundPanelParts;

// Turns a list of enumerators into their raw texts, keeping the order, which becomes the order of
// the menu's entries.
template <typename Cases> std::vector<std::string> rawTexts(const Cases& cases)
{
    std::vector<std::string> texts;
    for (const auto value : cases)
        texts.emplace_back(rawValue(value));
    return texts;
}

// Works on the raw text because the menu's options are texts. "section" has no test of its own: it
// takes the last return, as does any text not named here, so a new formation shows the section
// icon until it gets its own line.
std::string brassFormationIcon(const std::string& raw)
{
    if (raw == "trumpet")
        return "icone-formation-trompette";
    if (raw == "duo")
        return "icone-formation-duo";
    if (raw == "horns")
        return "icone-formation-cor";
    return "icone-formation-section";
}

// Same scheme as the formation icons: "punctuation" and any unlisted text fall through to the last
// return.
std::string brassLevelIcon(const std::string& raw)
{
    if (raw == "riffs")
        return "icone-cuivres-riffs";
    if (raw == "melodic")
        return "icone-cuivres-melodique";
    return "icone-cuivres-ponctuations";
}

QWidget* brassFormationMenu(BackingSession& session)
{
    // A missing field is looked up as empty text. Whatever yields no formation, missing or
    // unknown, is shown as section, without writing anything to the sound.
    const auto formation = brassFormationFromRaw(session.sound().brassFormation.value_or(std::string()));
    return textMenu({
        localized("backing.brass.formation"),
        rawTexts(allBrassFormations),
        std::string(rawValue(formation.value_or(BrassFormation::section))),
        brassFormationIcon,
        [](const std::string& raw) { return localized(std::string("backing.brass.formation.") + raw); },
        std::nullopt,
        [&session](const std::string& raw) {
            // The default named here matches the one the menu shows when nothing is stored; the
            // two must change together.
            SoundEdits::chooseText(session, &BackingSound::brassFormation, raw, "section");
        },
    });
}

QWidget* brassLevelMenu(BackingSession& session)
{
    // Missing or unknown text is shown as punctuation, the same default the choice below passes
    // on.
    const auto level = brassLevelFromRaw(session.sound().brassLevel.value_or(std::string()));
    return textMenu({
        localized("backing.brass.level"),
        rawTexts(allBrassLevels),
        std::string(rawValue(level.value_or(BrassLevel::punctuation))),
        brassLevelIcon,
        [](const std::string& raw) { return localized(std::string("backing.brass.level.") + raw); },
        std::nullopt,
        [&session](const std::string& raw) {
            SoundEdits::chooseText(session, &BackingSound::brassLevel, raw, "punctuation");
        },
    });
}

QWidget* brassScaleMenu(BackingSession& session)
{
    // Here the empty text is a real entry: it's what an unset field selects, and it is labelled as
    // following the style. No default is passed with the choice, unlike for formation and level.
    return textMenu({
        localized("backing.brass.scale"),
        scaleChoices(),
        session.sound().brassScale.value_or(std::string()),
        [](const std::string&) { return std::string("icone-gamme"); },
        [](const std::string& rule) {
            return rule.empty() ? localized("backing.brass.scale.style") : SoundLabels::scaleRuleName(rule);
        },
        std::nullopt,
        [&session](const std::string& rule) {
            SoundEdits::chooseText(session, &BackingSound::brassScale, rule);
        },
    });
}

QWidget* brassSchoolMenu(BackingSession& session)
{
    // The empty id comes first and stands for the automatic choice; an unset field selects it.
    std::vector<std::string> schools{""};
    for (const std::string& id : BrassSchools::ids())
        schools.push_back(id);
    BackingIconMenu* menu = textMenu({
        localized("backing.brass.school"),
        schools,
        session.sound().brassSchool.value_or(std::string()),
        [](const std::string&) { return std::string("icone-ecole"); },
        [](const std::string& id) {
            return localized(id.empty() ? std::string("backing.brass.school.auto")
                                        : "backing.brass.school." + id);
        },
        std::nullopt,
        [&session](const std::string& id) {
            SoundEdits::chooseText(session, &BackingSound::brassSchool, id);
        },
    });
    reportHover(*menu, QStringLiteral("guide.backing.sound.schools"));
    return menu;
}

// One builder serves both knobs: the pointer to member says which amount is read for the start
// position and written on change. It is captured by value, so the callback stays valid after this
// function returns.
BackingIconKnob* brassAmountKnob(BackingSession& session, std::string icon, const char* nameKey, float reset,
                                 double BackingSound::*field)
{
    BackingIconKnob::Setup setup;
    setup.icon = std::move(icon);
    setup.name = localized(nameKey);
    setup.reset = reset;
    setup.text = KnobFormats::percentText;
    setup.commitsOnRelease = true;
    setup.size = 32;
    setup.onChange = [&session, field](float position) {
        SoundEdits::editSound(session,
                              [&](BackingSound& s) { s.*field = KnobFormats::brassAmount(position); });
    };
    // The start position comes from a copy of the sound passed through soundInKnobRanges; the
    // session's own sound isn't changed by showing it.
    auto* knob =
        new BackingIconKnob(std::move(setup), static_cast<float>(soundInKnobRanges(session.sound()).*field));
    return knob;
}

} // namespace

std::vector<QWidget*> brassControls(SoundPanelContext& context, const BrassFlags& flags)
{
    BackingSession& session = context.session;
    // The partial mark has two sources. With the brass on, it means some section of the chart
    // silences it; with the brass off, it means the brass is set by section.
    const bool partial = flags.on ? SectionQueries::tacetSomewhere(session.chart(), SectionInstrument::brass)
                                  : flags.bySection;
    BackingIconToggle* power = powerToggle(localized("backing.mixer.brass"), flags.on, partial, flags.lit,
                                           [&session](bool on) { SoundEdits::setBrassOn(session, on); });
    power->setToolTip(localized(flags.bySection ? "backing.brass.bySection" : "backing.mixer.brass"));
    // Another take needs a stored school. On the automatic choice the button gets a reason
    // instead, so it is dimmed and a press explains rather than draws.
    auto* retake = new DrumDrawButton(
        session.sound().brassSchool ? std::nullopt : std::optional(localized("backing.brass.retake.none")),
        localized("backing.brass.retake.help"));
    // Presses are remembered by help text, so this text must differ from that of any other button
    // sharing the same flashes, or one would light the other.
    retake->keepFlashIn(context.drawFlashes);
    QObject::connect(retake, &DrumDrawButton::drawn, retake,
                     [&session] { SoundEdits::anotherTake(session, &BackingSound::brassTake); });
    reportHover(*retake, QStringLiteral("guide.backing.sound.schools"));
    std::vector<QWidget*> widgets{power,
                                  brassFormationMenu(session),
                                  brassLevelMenu(session),
                                  brassScaleMenu(session),
                                  brassSchoolMenu(session),
                                  retake};
    // Starts at 1 to leave the power toggle as it is: with six widgets, entries 1 to 5 are
    // changed. The toggle must therefore stay first in the list.
    if (!flags.apply) {
        for (std::size_t at = 1; at < widgets.size(); ++at)
            setPresence(*widgets[at], 0, false);
    }
    return widgets;
}

std::vector<QWidget*> brassKnobs(SoundPanelContext& context, bool apply)
{
    BackingSession& session = context.session;
    // The knobs differ in their reset position too: activity goes back to the middle, 0.5, and
    // ornaments to 0.
    std::vector<QWidget*> knobs{brassAmountKnob(session, "icone-activite", "backing.brass.activity", 0.5F,
                                                &BackingSound::brassActivity),
                                brassAmountKnob(session, "icone-ornements", "backing.brass.ornaments", 0,
                                                &BackingSound::brassOrnaments)};
    if (!apply) {
        for (QWidget* knob : knobs)
            setPresence(*knob, 0, false);
    }
    return knobs;
}

} // namespace qv
