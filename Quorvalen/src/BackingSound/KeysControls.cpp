/*
 * Builds the keys strip's row of controls from the session. The instrument decides how much of the
 * rest applies, since the sequencer blanks the play menu and rules out schools, and the school in
 * turn decides whether a retake is possible. Controls that do not apply stay in the row instead of
 * being left out. Choices go straight to the session or through SoundEdits, and the callbacks hold
 * the session by reference, so it must outlive the widgets.
 */
#include "BackingSound/InstrumentControls.h"

#include "Backing/BackingSession.h"
#include "BackingSound/DrumDrawButton.h"
#include "BackingSound/SectionQueries.h"
#include "BackingSound/SoundEdits.h"
#include "BackingSound/SoundPanelContext.h"
#include "BackingSound/SoundPanelParts.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Keys/KeysSchool.h"
#include "QuorvalenDesign/BackingIconControls.h"

#include <algorithm>

namespace qv {

namespace {

using namespace SoundPanelParts;
using Keys = BackingResources::Keys;

std::string keysIcon(Keys keys)
{
    switch (keys) {
    case Keys::piano:
        return "icone-clavier";
    case Keys::vibes:
        return "icone-vibraphone";
    case Keys::organ:
        return "icone-orgue";
    case Keys::synth:
        return "icone-synthe";
    case Keys::clav:
        return "icone-clav";
    case Keys::electricPiano:
        return "icone-piano-electrique";
    case Keys::sequencer:
        return "icone-jeu-sequence";
    }
    // Catches integers from the menu that match no Keys value when cast back.
    return "icone-clavier";
}

std::string keysPlayIcon(KeysPlay play)
{
    switch (play) {
    case KeysPlay::chords:
        return "icone-jeu-accords";
    case KeysPlay::arpeggio:
        return "icone-jeu-arpege";
    case KeysPlay::sequence:
        return "icone-jeu-sequence";
    }
    return "icone-jeu-accords";
}

QWidget* keysInstrumentMenu(BackingSession& session)
{
    std::vector<QVariant> options;
    for (Keys keys : BackingResources::allKeys)
        options.emplace_back(static_cast<int>(keys));
    auto* menu = new BackingIconMenu(
        localized("backing.keys"), options, static_cast<int>(session.keys()),
        [](const QVariant& option) { return keysIcon(static_cast<Keys>(option.toInt())); },
        [](const QVariant& option) {
            const auto keys = static_cast<Keys>(option.toInt());
            // The sequencer's stored text differs from its label key.
            const std::string suffix = keys == Keys::sequencer ? "sequencer" : std::string(rawValue(keys));
            return localized(std::string("backing.keys.") + suffix);
        });
    QObject::connect(menu, &BackingIconMenu::selected, menu, [&session](const QVariant& option) {
        session.setKeys(static_cast<Keys>(option.toInt()));
    });
    return menu;
}

QWidget* keysPlayMenu(BackingSession& session, bool isSequencer)
{
    std::vector<QVariant> options;
    for (KeysPlay play : allKeysPlays)
        options.emplace_back(static_cast<int>(play));
    auto* menu = new BackingIconMenu(
        localized("backing.keysplay"), options, static_cast<int>(session.keysPlay()),
        [](const QVariant& option) { return keysPlayIcon(static_cast<KeysPlay>(option.toInt())); },
        [](const QVariant& option) {
            return localized(std::string("backing.keysplay.")
                             + std::string(rawValue(static_cast<KeysPlay>(option.toInt()))));
        });
    QObject::connect(menu, &BackingIconMenu::selected, menu, [&session](const QVariant& option) {
        session.setKeysPlay(static_cast<KeysPlay>(option.toInt()));
    });
    // With the sequencer the menu gets a presence of 0 but is still returned, so the row has the
    // same controls for all instruments.
    if (isSequencer)
        setPresence(*menu, 0, false);
    return menu;
}

} // namespace

std::vector<QWidget*> keysControls(SoundPanelContext& context, bool isSequencer)
{
    BackingSession& session = context.session;
    const BackingSound& sound = session.sound();
    const bool on = !session.mutedTracks().contains(BackingRenderer::Group::keys);
    std::vector<QWidget*> widgets;
    widgets.push_back(powerToggle(
        localized("backing.mixer.keys"), on,
        on && SectionQueries::tacetSomewhere(session.chart(), SectionInstrument::keys), false,
        [&session](bool isOn) { SoundEdits::setGroupMuted(session, BackingRenderer::Group::keys, !isOn); }));
    widgets.push_back(keysInstrumentMenu(session));
    widgets.push_back(keysPlayMenu(session, isSequencer));

    // Schools depend on the style's kind. The empty first entry is the automatic choice and is
    // there even when the kind has no schools.
    std::vector<std::string> schools{""};
    for (const std::string& id : KeysSchools::ids(session.style().kind))
        schools.push_back(id);
    // The automatic entry counts as one, so a kind with two schools gives a size of 3 and a kind
    // with none gives 1.
    const bool offered = schools.size() > 1;
    // The sequence play and the sequencer instrument rule out a school just as a kind without
    // schools does.
    const bool apply = offered && !isSequencer && session.keysPlay() != KeysPlay::sequence;
    // The search starts past the automatic entry, which is in the list in any case, so begin() + 1
    // is valid and a stored empty text does not count as a school. A school stored under another
    // kind of style may be missing from the list; the menu then shows the automatic choice and the
    // stored id is left alone.
    const bool chosen =
        sound.keysSchool && std::find(schools.begin() + 1, schools.end(), *sound.keysSchool) != schools.end();
    // Stays empty when a school applies. Where several reasons hold, a kind without schools is the
    // one told.
    std::optional<QString> schoolUnavailable;
    if (!apply)
        schoolUnavailable =
            localized(offered ? "backing.keys.school.chordsOnly" : "backing.keys.school.none");
    BackingIconMenu* schoolMenu = textMenu({
        localized("backing.brass.school"),
        schools,
        chosen ? *sound.keysSchool : std::string(),
        [](const std::string&) { return std::string("icone-ecole"); },
        [](const std::string& id) {
            return localized(id.empty() ? std::string("backing.brass.school.auto")
                                        : "backing.keys.school." + id);
        },
        schoolUnavailable,
        [&session](const std::string& id) { SoundEdits::chooseKeysSchool(session, id); },
    });
    reportHover(*schoolMenu, QStringLiteral("guide.backing.sound.schools"));
    widgets.push_back(schoolMenu);

    // A retake needs a school that is both in the list and in use; a chosen school under the
    // sequence play still leaves the button unavailable.
    auto* retake = new DrumDrawButton(chosen && apply ? std::nullopt
                                                      : std::optional(localized("backing.keys.retake.none")),
                                      localized("backing.keys.retake.help"));
    // Kept in the context, because the button itself is replaced when the rows are built again
    // after the draw.
    retake->keepFlashIn(context.drawFlashes);
    QObject::connect(retake, &DrumDrawButton::drawn, retake,
                     [&session] { SoundEdits::anotherTake(session, &BackingSound::keysTake); });
    reportHover(*retake, QStringLiteral("guide.backing.sound.schools"));
    widgets.push_back(retake);
    return widgets;
}

} // namespace qv
