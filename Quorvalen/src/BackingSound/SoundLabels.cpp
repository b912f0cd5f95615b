/*
 * Maps stored identifiers to localised names and to picture names, keeping no state between calls.
 * styleName() is the base of the style labels: both the sorting and the kit names go through it,
 * so a style and its kit read alike.
 */
#include "BackingSound/SoundLabels.h"

#include "Backing/BackingScaleRule.h"
#include "Shell/Localization/Localizer.h"

#include <QCollator>

#include <algorithm>
#include <array>
#include <utility>

namespace qv::SoundLabels {

QString styleName(std::string_view styleID)
{
    return localized(std::string("backing.style.") + std::string(styleID));
}

void sortByDisplayName(std::vector<BackingStyle>& styles)
{
    QCollator collator;
    // Digits compare as numbers, so a name ending in 9 comes before the same name ending in 10.
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(styles.begin(), styles.end(), [&](const BackingStyle& a, const BackingStyle& b) {
        // The comparison has to stay strict: equal names must answer false both ways round, as
        // std::stable_sort requires.
        return collator.compare(styleName(a.id), styleName(b.id)) < 0;
    });
}

std::vector<std::string> styleIDsByDisplayName()
{
    std::vector<BackingStyle> styles = BackingStyle::builtIn();
    sortByDisplayName(styles);
    std::vector<std::string> ids;
    ids.reserve(styles.size());
    for (const BackingStyle& style : styles)
        ids.push_back(style.id);
    return ids;
}

QString percussionKitName(std::optional<PercussionKit> kit)
{
    if (!kit)
        return localized("backing.percussion.kit.basic");
    // Relies on a kit's raw value also being a style id, since it becomes the end of the style's
    // localisation key.
    return styleName(rawValue(*kit));
}

QString percussionDensityName(PercussionDensity density)
{
    return localized(std::string("backing.percussion.density.") + std::string(rawValue(density)));
}

std::string percussionKitIcon(std::optional<PercussionKit> kit)
{
    if (!kit)
        return "icone-percussions";
    // Without a default label, a compiler that warns about unhandled enumerators can point out a
    // newly added kit; until it has a case, it gets the general percussion picture below.
    switch (*kit) {
    case PercussionKit::funk:
        return "icone-perc-funk";
    case PercussionKit::disco:
        return "icone-perc-disco";
    case PercussionKit::soul:
        return "icone-perc-soul";
    case PercussionKit::ballad:
        return "icone-perc-ballad";
    case PercussionKit::bossa:
        return "icone-perc-bossa";
    case PercussionKit::samba:
        return "icone-perc-samba";
    case PercussionKit::chaCha:
        return "icone-perc-chacha";
    case PercussionKit::reggae:
        return "icone-perc-reggae";
    }
    return "icone-percussions";
}

std::string drumPlayIconName(std::string_view drumPlay)
{
    // Several ids share the rock drummer's picture on purpose of the table, one row each. The size
    // is part of the type and must follow the rows: too small does not compile, and too large adds
    // empty rows that an empty id would match.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 24> pictures{{
        {"swing", "icone-batteur-swing"},
        {"twoFeel", "icone-batteur-two-feel"},
        {"fast", "icone-batteur-swing-rapide"},
        {"brushes", "icone-batteur-balais"},
        {"rock", "icone-batteur-rock"},
        {"even8", "icone-batteur-even8"},
        {"oneDrop", "icone-batteur-one-drop"},
        {"steppers", "icone-batteur-steppers"},
        {"metal", "icone-batteur-metal"},
        {"double", "icone-batteur-double"},
        {"halfTime", "icone-batteur-demi-temps"},
        {"motown", "icone-batteur-motown"},
        {"twoBeat", "icone-batteur-two-beat"},
        {"crossStick", "icone-batteur-cercle"},
        {"hiHat", "icone-charley"},
        {"ride", "icone-ride"},
        {"ballad", "icone-batteur-rock"},
        {"neoSoul", "icone-batteur-rock"},
        {"hipHop", "icone-batteur-rock"},
        {"train", "icone-batteur-rock"},
        {"chaCha", "icone-batteur-rock"},
        {"punk", "icone-batteur-punk"},
        {"skate", "icone-batteur-skate"},
        {"backbeat", "icone-batteur-rock"},
    }};
    for (const auto& [id, picture] : pictures) {
        // The match is exact and case-sensitive, so "twobeat" would not find "twoBeat" and would
        // get the fallback picture.
        if (id == drumPlay)
            return std::string(picture);
    }
    return "icone-backtrack";
}

QString scaleRuleName(std::string_view rule)
{
    // The stored text is parsed into a rule first, so the label comes from the rule and not from
    // the text itself.
    return QString::fromStdString(BackingScaleRule::fromStorage(rule).label());
}

} // namespace qv::SoundLabels
