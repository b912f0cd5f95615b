/*
 * Gathers the texts of a scale's information panel, preferring a translation and falling back to
 * the words stored with the scale. Description and tips are looked up by a key made from the
 * scale's id, style names through a fixed table. Chords are joined as they stand.
 */
#include "Scales/ScaleInfoTexts.h"

#include "QuorvalenModels/Theory/Scale.h"
#include "Shell/Localization/Localizer.h"

#include <QString>

#include <algorithm>
#include <map>

namespace qv {

namespace {

const std::map<std::string, std::string, std::less<>>& styleKeys()
{
    // Built on the first call and shared afterwards. Lookup is exact, including case, hyphens and
    // accents, so "Jazz" misses the entry for "jazz".
    static const std::map<std::string, std::string, std::less<>> keys{
        {"ambient", "style.ambient"},
        {"avant-garde", "style.avantGarde"},
        {"bebop", "style.bebop"},
        {"blues", "style.blues"},
        {"classique", "style.classical"},
        {"contemporain", "style.contemporary"},
        {"country", "style.country"},
        {"exercice", "style.exercise"},
        {"film", "style.film"},
        {"film scores", "style.filmScores"},
        {"flamenco", "style.flamenco"},
        {"funk", "style.funk"},
        {"fusion", "style.fusion"},
        {"gamelan", "style.gamelan"},
        {"impressionnisme", "style.impressionism"},
        {"jazz", "style.jazz"},
        {"jazz avant-garde", "style.jazzAvantGarde"},
        {"jazz-blues", "style.jazzBlues"},
        {"klezmer", "style.klezmer"},
        {"latin", "style.latin"},
        {"metal", "style.metal"},
        {"metal néoclassique", "style.metalNeoclassical"},
        {"metal progressif", "style.metalProgressive"},
        {"musique arabe", "style.arabic"},
        {"musique balkanique", "style.balkan"},
        {"musique chinoise", "style.chinese"},
        {"musique de film", "style.filmMusic"},
        {"musique indienne", "style.indian"},
        {"musique japonaise", "style.japanese"},
        {"musique juive", "style.jewish"},
        {"musique klezmer", "style.klezmerMusic"},
        {"musique orientale", "style.oriental"},
        {"musique persane", "style.persian"},
        {"musique tzigane", "style.gypsy"},
        {"neo-soul", "style.neoSoul"},
        {"pop", "style.pop"},
        {"prog rock", "style.progRock"},
        {"rock", "style.rock"},
        {"soul", "style.soul"},
        {"world", "style.world"},
    };
    return keys;
}

std::string translated(const std::string& key, const std::string& fallback)
{
    return Localizer::shared().translation(key).value_or(fallback);
}

std::string joinFirstThree(const std::vector<std::string>& items, const std::string& separator,
                           std::string (*name)(const std::string&))
{
    std::string text;
    // Further items are dropped without a mark. The separator goes before each item but the first,
    // so one item stands alone and an empty list gives an empty text.
    for (std::size_t i = 0; i < std::min<std::size_t>(items.size(), 3); ++i) {
        if (i > 0)
            text += separator;
        text += name(items[i]);
    }
    return text;
}

// Passes a text through unchanged, so that chords fit the same joining function as styles, which
// need a name lookup.
std::string same(const std::string& text)
{
    return text;
}

} // namespace

std::string styleDisplayName(const std::string& name)
{
    const QString text = QString::fromStdString(name);
    // Works on the QString because a first letter such as "é" takes several bytes in UTF-8 and
    // can't be capitalised through a single char.
    const std::string capitalised =
        text.isEmpty() ? name : (text.left(1).toUpper() + text.mid(1)).toStdString();
    const auto key = styleKeys().find(name);
    // The capitalised name also serves when the table knows the style but the localizer has no
    // translation for its key.
    return key == styleKeys().end() ? capitalised : translated(key->second, capitalised);
}

ScaleInfoTexts ScaleInfoTexts::of(const Scale& scale)
{
    std::string base = "scale." + scale.id;
    // Keys contain no spaces: an id of "harmonic minor" would look up
    // "scale.harmonicminor.description". Other characters, including case, stay as they are.
    std::erase(base, ' ');
    return {translated(base + ".description", scale.description), translated(base + ".tips", scale.tips),
            joinFirstThree(scale.relatedChords, ", ", same),
            joinFirstThree(scale.applications, " \u00B7 ", styleDisplayName)};
}

} // namespace qv
