/*
 * Turns a written chord symbol into words by peeling it from the left: root letter and accidental,
 * then the quality, then whatever text remains. chordAccessibilityLabel drives this, first
 * splitting off a bass note after a slash and then joining the parts. The words come from the
 * Localizer passed in. Text is handled as UTF-8 bytes, so signs such as "♭" are matched and
 * removed as whole strings.
 */
#include "BackingWidgets/ChordLabels.h"

#include "Shell/Localization/LocalizedFormat.h"
#include "Shell/Localization/Localizer.h"

#include <array>
#include <vector>

namespace qv {

namespace {

struct QualityClass {
    std::vector<std::string_view> prefixes;
    std::string_view key;
};

// The order matters. Major is tried before minor, or the "m" of "maj7" would be taken for minor,
// and within a class longer spellings precede their own beginnings. Matching is case-sensitive:
// "M7" is major, "m7" minor. spokenChordQuality also relies on major being at 0 and minor at 1.
const std::array<QualityClass, 5>& qualityClasses()
{
    static const std::array<QualityClass, 5> classes{{
        {{"maj", "Maj", "Δ", "M"}, "backing.a11y.chord.major"},
        {{"min", "mi", "m", "-"}, "backing.a11y.chord.minor"},
        {{"dim", "°", "o"}, "backing.a11y.chord.dim"},
        {{"ø"}, "backing.a11y.chord.halfdim"},
        {{"aug", "+"}, "backing.a11y.chord.aug"},
    }};
    return classes;
}

// Returns a view into the argument, so it is valid only as long as that text is.
std::string_view trimmedBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Takes the class's first prefix that starts the text off it; false when none does.
bool takePrefix(std::string& text, const QualityClass& quality)
{
    for (const auto prefix : quality.prefixes)
        if (text.starts_with(prefix)) {
            text.erase(0, prefix.size());
            return true;
        }
    return false;
}

void replaceEvery(std::string& text, std::string_view from, std::string_view to)
{
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, as an empty string is found at every position.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string joinedWords(const std::vector<std::string>& words)
{
    std::string text;
    for (const auto& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// Only a to z change; the bytes of other UTF-8 characters pass through untouched.
std::string upperAscii(std::string_view text)
{
    std::string result(text);
    for (auto& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

} // namespace

std::string spokenNoteName(std::string_view name, const Localizer& texts)
{
    // The translation is looked up by the ASCII name, such as "note.Bb" or "note.Fs". Without one,
    // the letter is kept and the second character becomes a sign.
    if (const auto translated = texts.translation("note." + std::string(name)))
        return *translated;
    std::string spoken(name.substr(0, 1));
    if (name.size() >= 2)
        spoken += name.ends_with('b') ? "♭" : "♯";
    return spoken;
}

std::optional<std::pair<std::string, std::string>> spokenChordRoot(std::string_view text,
                                                                   const Localizer& texts)
{
    if (text.empty() || std::string_view("ABCDEFG").find(text.front()) == std::string_view::npos)
        return std::nullopt;
    std::string name(1, text.front());
    std::string_view rest = text.substr(1);
    for (const auto& [marks, written] : {std::pair{std::array<std::string_view, 2>{"b", "♭"}, "b"},
                                         std::pair{std::array<std::string_view, 2>{"#", "♯"}, "s"}})
        for (const auto mark : marks)
            if (name.size() == 1 && rest.starts_with(mark)) {
                name += written;
                rest.remove_prefix(mark.size());
            }
    return std::pair{spokenNoteName(name, texts), std::string(rest)};
}

std::string spokenChordQuality(std::string_view suffix, const Localizer& texts)
{
    std::string rest(suffix);
    // Without the brackets "m(maj7)" reads "mmaj7", so the major prefix directly follows the minor
    // one and the test below finds it. The words are then minor, major and 7.
    std::erase(rest, '(');
    std::erase(rest, ')');
    std::vector<std::string> words;
    const auto& classes = qualityClasses();
    for (std::size_t i = 0; i < classes.size(); ++i) {
        if (!takePrefix(rest, classes[i]))
            continue;
        words.push_back(texts.text(classes[i].key));
        if (i == 1 && takePrefix(rest, classes[0]))
            words.push_back(texts.text(classes[0].key));
        break;
    }
    replaceEvery(rest, "b", "♭");
    replaceEvery(rest, "#", "♯");
    if (const auto remaining = trimmedBlanks(rest); !remaining.empty())
        words.emplace_back(remaining);
    return joinedWords(words);
}

std::string chordAccessibilityLabel(std::string_view symbol, const Localizer& texts)
{
    const std::string_view text = trimmedBlanks(symbol);
    const std::string shout = upperAscii(text);
    // "N.C." and "NC" in any case are read like a slot without a chord.
    if (shout == "N.C." || shout == "NC")
        return texts.text("backing.a11y.slot.empty");
    std::vector<std::string_view> parts;
    const auto slash = text.find('/');
    // Empty sides are dropped, so "C/" is read as plain "C".
    for (const auto part : {text.substr(0, slash),
                            slash == std::string_view::npos ? std::string_view{} : text.substr(slash + 1)})
        if (!part.empty())
            parts.push_back(part);
    if (parts.empty())
        return std::string(symbol);
    std::optional<std::pair<std::string, std::string>> bass;
    if (parts.size() == 2) {
        bass = spokenChordRoot(parts[1], texts);
        // What follows the slash is not a note, so the slash belongs to the chord: "C6/9" goes
        // back to one part and is read as C with the suffix "6/9".
        if (!bass)
            parts = {text};
    }
    const auto root = spokenChordRoot(parts[0], texts);
    if (!root)
        return std::string(symbol);
    std::vector<std::string> words{root->first};
    if (auto quality = spokenChordQuality(root->second, texts); !quality.empty())
        words.push_back(std::move(quality));
    std::string label = joinedWords(words);
    // Two parts remain only if the bass was recognised above, so `bass` holds a value here. Text
    // after the bass note's name is not spoken.
    if (parts.size() == 2)
        label += ", " + formatLocalized(texts.text("backing.a11y.chord.bass"), {bass->first});
    return label;
}

} // namespace qv
