/*
 * Turns the chart's chord symbols into maps from symbol to pitch classes, by a scale rule and the
 * session's key. The bass, brass and guitar queries each pick a rule and build their map anew on
 * every call, so nothing here has to be kept in step with the chart. An empty optional means that
 * no rule is in force for the part, which differs from an empty map.
 */
#include "Backing/BackingSession.h"

#include "Backing/BackingSessionSettings.h"

#include "QuorvalenModels/Theory/Scale.h"

#include <MusicTheory/Chord.h>

namespace qv {

void BackingSession::setScaleRule(const BackingScaleRule& rule)
{
    if (rule == scaleRule_)
        return;
    scaleRule_ = rule;
    emit scaleRuleChanged();
    // An editor copy follows the rule for itself but leaves the stored choice alone.
    if (!isEditorCopy_)
        storeScaleRule(defaults_, rule);
    // In the other bass modes the rule only changes what the neck shows.
    if (bassMode_ == BassMode::scale || bassMode_ == BassMode::line)
        renderIfRequestChanged();
}

BassScales BackingSession::scaleMap(const BackingScaleRule& rule) const
{
    BassScales map;
    std::set<std::string> asked;
    for (const ChartBar& bar : chart_.bars)
        for (const ChartChord& chord : bar.chords) {
            // The key is the same for the whole chart, so a repeated symbol would resolve alike:
            // in C, F, C the second C is skipped.
            if (!asked.insert(chord.symbol).second)
                continue;
            const auto resolution = rule.resolve(chord.symbol, key_);
            // A symbol without a scale gets no entry, so readers of the map have to expect missing
            // symbols.
            if (!resolution.scale)
                continue;
            // When only chord tones are wanted but the symbol does not parse, the full scale below
            // stands in for them.
            const auto parsed = resolution.onlyChordTones ? Chord::parse(chord.symbol) : std::nullopt;
            if (parsed) {
                map[chord.symbol] = parsed->pitchClasses();
                continue;
            }
            const auto classes = Scale::pitchClassesForID(resolution.scale->scaleID, resolution.scale->tonic);
            map[chord.symbol] = std::set<int>(classes.begin(), classes.end());
        }
    return map;
}

std::optional<BassScales> BackingSession::bassScales() const
{
    // In line mode a default-constructed rule counts as no rule, while scale mode maps even that
    // one.
    if (bassMode_ == BassMode::scale || (bassMode_ == BassMode::line && !(scaleRule_ == BackingScaleRule{})))
        return scaleMap(scaleRule_);
    return std::nullopt;
}

namespace {

std::optional<BackingScaleRule> soundRule(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    return BackingScaleRule::fromStorage(*text);
}

} // namespace

std::optional<BassScales> BackingSession::brassScales() const
{
    const auto rule = soundRule(sound_.brassScale);
    return rule ? std::optional(scaleMap(*rule)) : std::nullopt;
}

std::optional<BassScales> BackingSession::guitarScales() const
{
    const auto rule = soundRule(sound_.guitarScale);
    return rule ? std::optional(scaleMap(*rule)) : std::nullopt;
}

} // namespace qv
