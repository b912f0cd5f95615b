/*
 * Supplies the About window's texts and links as data, which the pages and the sidebar turn into
 * widgets. The tables are function-local statics, built on the first call and returned by const
 * reference, so a caller can walk them without a copy. Many strings are localisation keys that are
 * resolved only when a page is built. The sidebar's list is the exception: it is put together anew
 * on each call, because one of its links depends on a setting.
 */
#include "About/AboutContent.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/Help/ProductSite.h"

#include <QUrl>

namespace qv::AboutContent {

namespace {

// The shared label key of the links that lead to a licence's text; links to a project carry the
// project's name instead.
constexpr const char* online = "about.v2.licenses.online";

} // namespace

const std::vector<AboutFeature>& features()
{
    // The order here is the order in the grid, filled two to a row. The flag in each entry must
    // agree with its title: true looks the title up, false shows it as written.
    static const std::vector<AboutFeature> list{
        {"music.note.list", "about.v2.feature.scales.title", true, "about.v2.feature.scales.desc"},
        {"tuningfork", "about.v2.feature.tuner.title", true, "about.v2.feature.tuner.desc"},
        {"amplifier", "about.v2.feature.amp.title", true, "about.v2.feature.amp.desc"},
        {"metronome", "about.v2.feature.metronome.title", true, "about.v2.feature.metronome.desc"},
        {"music.note", "about.v2.feature.scores.title", true, "about.v2.feature.scores.desc"},
        {"music.mic", "BackTrack", false, "about.v2.feature.backing.desc"},
    };
    return list;
}

const std::vector<AboutCredit>& credits()
{
    // An entry with two values leaves valueIsKey false, so its value is shown literally; a value
    // that is a key needs the trailing true.
    static const std::vector<AboutCredit> list{
        {"about.v2.credits.dev", "The Quorvalen developers"},
        {"about.v2.credits.drums", "about.v2.credits.drums.value", true},
        {"about.v2.credits.drumSamples",
         "The standard drum kit of the Fluid (R3) General MIDI SoundFont by Frank Wen, MIT licence (Debian "
         "package fluid-soundfont-gm), rendered into the band's kit when Quorvalen is set up: one file per "
         "hit "
         "and velocity layer, with its levels mapped to the drum parts"},
        {"about.v2.credits.piano",
         "The acoustic grand piano and the vibraphone of the Fluid (R3) General MIDI SoundFont, MIT licence"},
        {"about.v2.credits.brass",
         "The trumpet, trombone, horns, tuba and string sections of the Fluid (R3) General MIDI SoundFont, "
         "MIT licence"},
        {"about.v2.credits.samples.how", "about.v2.credits.samples.how.value", true},
        {"about.v2.credits.fonts",
         "Inter by The Inter Project Authors (SIL Open Font License 1.1); FreeSerif of GNU FreeFont "
         "(GPL-3.0-or-later with the font exception)"},
        {"about.v2.credits.libraries", "Qt, RtAudio, JACK, libsndfile, libsamplerate, FFTW, OpenBLAS, lilv, "
                                       "nlohmann/json, pugixml, zlib and {fmt}"},
    };
    return list;
}

const std::vector<AboutLicenceCard>& licenceCards()
{
    // The closing true of the Inter entry sets offersFontLicence, which gives that card its
    // unfolding text. An entry with an empty link list simply shows no buttons.
    static const std::vector<AboutLicenceCard> list{
        {"about.v2.licenses.eula.title",
         "about.v2.licenses.eula.kind",
         "about.v2.licenses.eula.text",
         {{online, "https://www.gnu.org/licenses/gpl-3.0.html"}}},
        {"Fluid (R3) General MIDI SoundFont",
         "MIT",
         "about.v2.licenses.soundfont.text",
         {{online, "https://opensource.org/license/mit"}}},
        {"Inter",
         "SIL Open Font License 1.1",
         "about.v2.licenses.inter.text",
         {{online, "https://openfontlicense.org/open-font-license-official-text/"},
          {"Inter", "https://github.com/rsms/inter"}},
         true},
        {"GNU FreeFont",
         "GNU GPL 3.0 or later\nwith font exception",
         "about.v2.licenses.freefont.text",
         {{online, "https://www.gnu.org/licenses/gpl-3.0.html"},
          {"GNU FreeFont", "https://www.gnu.org/software/freefont/"}}},
        {"about.v2.licenses.libraries.title",
         "LGPL · GPL · MIT · BSD · ISC · zlib",
         "about.v2.licenses.libraries.text",
         {}},
    };
    return list;
}

const std::vector<std::string>& thanks()
{
    static const std::vector<std::string> list{"libraries", "debian",  "fonts", "soundfont",
                                               "family",    "players", "band"};
    return list;
}

bool isOpenableLink(std::string_view url)
{
    // Strict mode makes a malformed address invalid instead of letting QUrl correct it. An empty
    // text is invalid too, so an empty setting ends here.
    const QUrl address(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())), QUrl::StrictMode);
    if (!address.isValid())
        return false;
    const QString scheme = address.scheme();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        return !address.host().isEmpty();
    // A mail address has no host; its recipient is the path. "mailto:?subject=x" has an empty path
    // and is refused.
    return scheme == QLatin1String("mailto") && !address.path().isEmpty();
}

std::vector<AboutLink> sidebarLinks(const DefaultsStore& defaults)
{
    std::vector<AboutLink> links;
    // The optional is tested before it is dereferenced. An absent or refused address drops the
    // link altogether, and the list then starts with support.
    if (const auto store = defaults.text(storeLinkKey); store && isOpenableLink(*store))
        links.push_back({"about.rate", *store, "star.fill"});
    links.push_back({"about.support", ProductSite::supportContact, "envelope"});
    links.push_back({"about.privacy", ProductSite::privacyPolicy, "hand.raised.fill"});
    return links;
}

} // namespace qv::AboutContent
