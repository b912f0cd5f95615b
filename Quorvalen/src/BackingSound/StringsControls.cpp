/*
 * Builds the two controls of the strings, a power switch and a menu of playing styles, and returns
 * them in display order for the caller to lay out. Both write through SoundEdits to the session,
 * which their callbacks hold by reference, so it must outlive them.
 */
#include "BackingSound/InstrumentControls.h"

#include "Backing/BackingSession.h"
#include "BackingSound/SectionQueries.h"
#include "BackingSound/SoundEdits.h"
#include "BackingSound/SoundPanelContext.h"
#include "BackingSound/SoundPanelParts.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BackingIconControls.h"

namespace qv {

std::vector<QWidget*> stringsControls(SoundPanelContext& context, bool on, bool bySection, bool apply)
{
    using namespace SoundPanelParts;
    BackingSession& session = context.session;
    // While the strings are on, the chart decides whether the switch shows as partial; while they
    // are off, `bySection` does.
    const bool partial =
        on ? SectionQueries::tacetSomewhere(session.chart(), SectionInstrument::strings) : bySection;
    BackingIconToggle* power =
        powerToggle(localized("backing.mixer.strings"), on, partial, false,
                    [&session](bool isOn) { SoundEdits::setStringsOn(session, isOn); });
    power->setToolTip(localized(bySection ? "backing.strings.bySection" : "backing.mixer.strings"));
    // Anything but "pizzicato" shows as "pads", so the menu's selection is one of its two options.
    const std::string shown = session.sound().stringsPlay == "pizzicato" ? "pizzicato" : "pads";
    BackingIconMenu* play = textMenu({
        localized("backing.strings.play"),
        {"pads", "pizzicato"},
        shown,
        [](const std::string& option) {
            return std::string(option == "pizzicato" ? "icone-cordes-pizz" : "icone-cordes-nappes");
        },
        [](const std::string& option) { return localized(std::string("backing.stringsplay.") + option); },
        std::nullopt,
        [&session](const std::string& option) {
            SoundEdits::chooseText(session, &BackingSound::stringsPlay, option, "pads");
        },
    });
    // The menu is hidden but still returned, so the row keeps its shape.
    if (!apply)
        setPresence(*play, 0, false);
    return {power, play};
}

} // namespace qv
