/*
 * Defines equality for charts, bars, section drum settings and chords. The operators nest: a chart
 * compares its bars, and a bar its chords and drum settings, while typed text at every level goes
 * through sameText or composedText instead of a byte comparison. The helpers carry that rule into
 * optionals, lists and string-keyed maps, where an absent value never equals a present but empty
 * one. The text parser and differsOnlyInHarmony rely on these operators, so a change here also
 * changes their answers.
 */
#include "QuorvalenBacking/Chart/ChordChart.h"

#include "Text/ComposedText.h"

#include <algorithm>
#include <map>

// Charts are compared as texts are read, not as they are stored: a title, section label or
// chord symbol typed with a combining accent on one system and precomposed on another is one
// text, so a chart read back from another machine's file is the chart that was written.
namespace qv {

namespace {

bool sameOptionalText(const std::optional<std::string>& a, const std::optional<std::string>& b)
{
    // Once both sides agree on presence, a non-empty a means b holds a value too, so both can be
    // dereferenced.
    return a.has_value() == b.has_value() && (!a || sameText(*a, *b));
}

bool sameTexts(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const std::string& x, const std::string& y) { return sameText(x, y); });
}

bool sameOptionalTexts(const std::optional<std::vector<std::string>>& a,
                       const std::optional<std::vector<std::string>>& b)
{
    return a.has_value() == b.has_value() && (!a || sameTexts(*a, *b));
}

// This non-template overload wins for std::string, so text values in maps compare composed while
// other values use the template's ==.
bool sameValue(const std::string& a, const std::string& b)
{
    return sameText(a, b);
}

template <typename Value> bool sameValue(const Value& a, const Value& b)
{
    return a == b;
}

// Maps whose keys are the same once composed, with the same values under them.
template <typename Value>
bool sameMap(const std::map<std::string, Value>& a, const std::map<std::string, Value>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    const auto composedKeys = [](const std::map<std::string, Value>& map) {
        std::map<std::string, const Value*> composed;
        for (const auto& [key, value] : map) {
            // The pointers refer into a and b, which outlive the comparison. emplace keeps the
            // first entry when two stored keys compose alike, so a composed map can be shorter
            // than its source; the four-iterator equal below checks the lengths again.
            composed.emplace(composedText(key), &value);
        }
        return composed;
    };
    const auto x = composedKeys(a);
    const auto y = composedKeys(b);
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const auto& left, const auto& right) {
        return left.first == right.first && sameValue(*left.second, *right.second);
    });
}

template <typename Value>
bool sameOptionalMap(const std::optional<std::map<std::string, Value>>& a,
                     const std::optional<std::map<std::string, Value>>& b)
{
    return a.has_value() == b.has_value() && (!a || sameMap(*a, *b));
}

} // namespace

bool ChartChord::operator==(const ChartChord& other) const
{
    return beat == other.beat && sameText(symbol, other.symbol);
}

// Fields are listed by hand: one added to the struct but not here would be ignored whenever drums,
// bars or charts are compared.
bool SectionDrums::operator==(const SectionDrums& other) const
{
    return feel == other.feel && crash == other.crash && energy == other.energy
           && sameOptionalMap(parts, other.parts) && sameOptionalMap(plays, other.plays)
           && drive == other.drive && sameOptionalMap(levels, other.levels)
           && sameOptionalMap(schools, other.schools) && sameOptionalText(formation, other.formation)
           && sameOptionalTexts(percussion, other.percussion)
           && sameOptionalText(percussionDensity, other.percussionDensity);
}

bool ChartBar::operator==(const ChartBar& other) const
{
    return chords == other.chords && sameOptionalText(section, other.section) && meter == other.meter
           && repeatStart == other.repeatStart && repeatEnd == other.repeatEnd && ending == other.ending
           && segno == other.segno && coda == other.coda && toCoda == other.toCoda && fine == other.fine
           && jump == other.jump && drums == other.drums && hit == other.hit && crashMark == other.crashMark;
}

bool ChordChart::operator==(const ChordChart& other) const
{
    return sameText(title, other.title) && sameOptionalText(composer, other.composer)
           && sameOptionalText(style, other.style) && sameOptionalText(key, other.key) && tempo == other.tempo
           && meter == other.meter && bars == other.bars && sameOptionalTexts(form, other.form);
}

} // namespace qv
