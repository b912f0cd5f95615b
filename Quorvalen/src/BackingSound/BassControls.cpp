/*
 * Builds the bass's widgets for the sound panel: a power toggle, a mode menu, a toggle for the
 * bass notes and, for one mode only, the line controls. Each call makes fresh widgets from the
 * session's present state, and the callbacks write back to that same session, which must therefore
 * outlive them. bassControls makes the row, while bassLineBlock adds its block only when the bass
 * is on and the mode is custom.
 */
#include "BackingSound/InstrumentControls.h"

#include "Backing/BackingSession.h"
#include "Backing/BassLineStore.h"
#include "BackingSound/SoundEdits.h"
#include "BackingSound/SoundPanelContext.h"
#include "BackingSound/SoundPanelParts.h"
#include "BassLines/BackingBassLineControls.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BackingIconControls.h"

namespace qv {

namespace {

using namespace SoundPanelParts;

std::string bassModeIcon(BassMode mode)
{
    switch (mode) {
    case BassMode::roots:
        return "icone-basse-fondamentale";
    case BassMode::arpeggio:
        return "icone-jeu-arpege";
    case BassMode::scale:
        return "icone-basse-gamme";
    case BassMode::style:
        return "icone-basse-style";
    case BassMode::line:
        return "icone-basse-ligne";
    case BassMode::custom:
        return "icone-basse-perso";
    }
    // Reached only by a value outside the enumerators above. With no default case, a compiler that
    // checks enum switches can point out a newly added mode.
    return "icone-basse-style";
}

QWidget* bassModeMenu(BackingSession& session)
{
    std::vector<QVariant> options;
    for (BassMode mode : allBassModes)
        options.emplace_back(static_cast<int>(mode));
    auto* menu = new BackingIconMenu(
        localized("backing.bassline"), options, static_cast<int>(session.bassMode()),
        [](const QVariant& option) { return bassModeIcon(static_cast<BassMode>(option.toInt())); },
        [](const QVariant& option) {
            return localized(std::string("backing.bassline.")
                             + std::string(rawValue(static_cast<BassMode>(option.toInt()))));
        });
    // The menu is also the connection's context, so the connection ends with it.
    QObject::connect(menu, &BackingIconMenu::selected, menu, [&session](const QVariant& option) {
        session.setBassMode(static_cast<BassMode>(option.toInt()));
    });
    return menu;
}

} // namespace

std::vector<QWidget*> bassControls(SoundPanelContext& context, bool isOn)
{
    BackingSession& session = context.session;
    QWidget* mode = bassModeMenu(session);
    BackingIconToggle* notes = powerToggle(
        localized("backing.bassnotes"), session.showBassNotes(), false, false,
        [&session](bool on) { session.setShowBassNotes(on); }, "icone-manche");
    reportHover(*notes, QStringLiteral("guide.backing.neck.bass"));
    // Both widgets are still returned while the bass is off, so the list has three entries either
    // way.
    if (!isOn) {
        setPresence(*mode, 0, false);
        setPresence(*notes, 0, false);
    }
    return {powerToggle(localized("backing.mixer.bass"), isOn, false, false,
                        [&session](bool on) {
                            // The toggle reports "on" but the edit takes "muted", hence the
                            // negation.
                            SoundEdits::setGroupMuted(session, BackingRenderer::Group::bass, !on);
                        }),
            mode, notes};
}

std::vector<QWidget*> bassLineBlock(SoundPanelContext& context, bool isOn)
{
    BackingSession& session = context.session;
    if (!isOn || session.bassMode() != BassMode::custom)
        return {};
    // The callback is copied out of the context, so the controls don't lean on the context for it
    // later; it may be empty and is tested before the call.
    auto* controls = new BackingBassLineControls(session, context.tuningID, BackingBassLineStore::shared(),
                                                 [open = context.openBassLine](const Uuid& lineID) {
                                                     if (open)
                                                         open(lineID);
                                                 });
    reportHover(*controls, QStringLiteral("guide.backing.sound.perso"));
    return {controls};
}

} // namespace qv
