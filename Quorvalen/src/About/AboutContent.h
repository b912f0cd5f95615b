#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

class DefaultsStore;

// A link of the About window: a localisation key for its label, the address, and the symbol
// before the label (a page outside the application unless told otherwise).
struct AboutLink {
    std::string titleKey;
    std::string url;
    std::string icon = "arrow.up.right.square";
};

// One entry of the application tab's feature grid.
struct AboutFeature {
    std::string symbol;
    // A localisation key, or for the backing tracks the feature's own name, shown as written.
    std::string title;
    bool titleIsKey;
    std::string descriptionKey;
};

// One credits row: a localised label above a value, which is a localisation key or,
// for the names of credited works and people, a text shown as written.
struct AboutCredit {
    std::string labelKey;
    std::string value;
    bool valueIsKey = false;
};

// One card of the licences tab. The title and the kind are looked up like keys and show as
// written when they are none (the names of works and of licences); the text is a
// localisation key. The card of the interface typeface offers the full licence text.
struct AboutLicenceCard {
    std::string title;
    std::string kind;
    std::string textKey;
    std::vector<AboutLink> links;
    bool offersFontLicence = false;
};

// The fixed content of the About window: what the application is made of and under
// which licences, and its links: the product site's support and privacy pages, and the
// store's page for a review, which is a setting (empty by default) since no store
// distributes the application here.
namespace AboutContent {

inline constexpr std::string_view copyright = "© 2026 The Quorvalen developers";
inline constexpr std::string_view storeLinkKey = "Quorvalen.about.storeURL";

const std::vector<AboutFeature>& features();
const std::vector<AboutCredit>& credits();
const std::vector<AboutLicenceCard>& licenceCards();
// The identifiers of the thanks entries; each text is "about.v2.thanks." + identifier.
const std::vector<std::string>& thanks();
// Whether `url` is an address the About window opens: a valid web (https, http) or mail
// address. The settings may hold anything; a file, a script or a program's own scheme is
// never handed to the desktop.
bool isOpenableLink(std::string_view url);
// The sidebar's links: rate, while its setting holds an address the window opens, then
// support and privacy.
std::vector<AboutLink> sidebarLinks(const DefaultsStore& defaults);

} // namespace AboutContent

} // namespace qv
