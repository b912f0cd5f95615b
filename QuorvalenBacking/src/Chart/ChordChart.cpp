/*
 * Builds and checks charts. make clamps the tempo, assembles the chart and hands it out only if
 * validate finds no error; otherwise the caller gets the first error found. validate works out the
 * meter in force at each bar with barMeters and passes it to barError, which checks the bar on its
 * own and its jump against the marks of the whole chart. Section names are compared through
 * sameSectionName, so that every user of it agrees on what matches.
 */
#include "QuorvalenBacking/Chart/ChordChart.h"

#include "Text/ComposedText.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

using Kind = ChartValidationError::Kind;

bool anyBar(const std::vector<ChartBar>& bars, bool ChartBar::*mark)
{
    return std::any_of(bars.begin(), bars.end(), [mark](const ChartBar& bar) { return bar.*mark; });
}

bool jumpFindsTargets(const std::vector<ChartBar>& bars, ChartJump jump)
{
    if (jumpsToSegno(jump) && !anyBar(bars, &ChartBar::segno)) {
        return false;
    }
    // A coda jump needs both marks: toCoda, where play leaves, and coda, where it lands.
    if (jumpLeadsToCoda(jump) && (!anyBar(bars, &ChartBar::coda) || !anyBar(bars, &ChartBar::toCoda))) {
        return false;
    }
    return !jumpEndsAtFine(jump) || anyBar(bars, &ChartBar::fine);
}

// A meter a file may hold but no bar can count: none, or so many beats that pulse arithmetic
// would overflow.
bool unplayableMeter(const Meter& meter)
{
    return meter.pulses < 1 || meter.numerator < 1 || meter.denominator < 1
           || meter.numerator > Meter::maximumNumerator || meter.pulses > 4 * Meter::maximumNumerator;
}

// Takes the meter in force at the bar, which may come from an earlier bar or from the chart. The
// meter is checked first because the chord check relies on its pulse count.
std::optional<ChartValidationError> barError(const std::vector<ChartBar>& bars, std::int64_t index,
                                             const Meter& meter)
{
    const ChartBar& bar = bars[static_cast<std::size_t>(index)];
    // The meter in force is checked on bar 0 and after that only where a bar sets its own, so an
    // error points at the bar that introduced the meter.
    if ((index == 0 && unplayableMeter(meter)) || (bar.meter && unplayableMeter(*bar.meter))) {
        return ChartValidationError{Kind::meter, index};
    }
    for (const ChartChord& chord : bar.chords) {
        // Beats count pulses from 0, so a meter with 4 pulses accepts 0 to 3.
        if (chord.beat < 0 || chord.beat >= meter.pulses) {
            return ChartValidationError{Kind::chordBeyondBar, index, chord.beat};
        }
    }
    for (std::size_t i = 1; i < bar.chords.size(); ++i) {
        // Beats must rise strictly: 0, 2, 2 is refused just like 0, 3, 2.
        if (bar.chords[i - 1].beat >= bar.chords[i].beat) {
            return ChartValidationError{Kind::chordsNotOrdered, index};
        }
    }
    // The count is the total number of times played, so 2 is the smallest that repeats anything.
    if (bar.repeatEnd && *bar.repeatEnd < 2) {
        return ChartValidationError{Kind::repeatCount, index};
    }
    if (bar.ending && *bar.ending < 1) {
        return ChartValidationError{Kind::endingNumber, index};
    }
    if (bar.jump && !jumpFindsTargets(bars, *bar.jump)) {
        return ChartValidationError{Kind::jumpWithoutTarget, index};
    }
    return std::nullopt;
}

} // namespace

double ChordChart::clampedTempo(double bpm)
{
    // std::clamp would hand NaN back unchanged, since every comparison with it is false.
    // Infinities end up at the nearer bound.
    return std::isnan(bpm) ? minimumTempo : std::clamp(bpm, minimumTempo, maximumTempo);
}

ValidatedChart ChordChart::make(std::string title, std::optional<std::string> composer,
                                std::optional<std::string> style, std::optional<std::string> key,
                                std::optional<double> tempo, Meter meter, std::vector<ChartBar> bars,
                                std::optional<std::vector<std::string>> form)
{
    // An out-of-range tempo is corrected, not reported as an error.
    if (tempo) {
        tempo = clampedTempo(*tempo);
    }
    ChordChart chart{std::move(title), std::move(composer), std::move(style), std::move(key), tempo, meter,
                     std::move(bars),  std::move(form)};
    if (auto error = chart.validate()) {
        return *std::move(error);
    }
    return chart;
}

// One meter for each written bar: the chart's own until a bar sets another, which then holds until
// the next change.
std::vector<Meter> ChordChart::barMeters() const
{
    std::vector<Meter> meters;
    meters.reserve(bars.size());
    Meter current = meter;
    for (const ChartBar& bar : bars) {
        current = bar.meter.value_or(current);
        meters.push_back(current);
    }
    return meters;
}

// Changes the levels in place and returns the affected names, each listed once even if several
// sections had it bounded.
std::vector<std::string> ChordChart::boundSectionLevels()
{
    std::vector<std::string> changed;
    for (ChartBar& bar : bars) {
        if (!bar.drums) {
            continue;
        }
        for (const std::string& name : bar.drums->boundLevels()) {
            // Written as the chart text writes the level, so that the user finds it there.
            std::string item = name + ".vol";
            if (std::ranges::find(changed, item) == changed.end()) {
                changed.push_back(std::move(item));
            }
        }
    }
    return changed;
}

std::optional<ChartValidationError> ChordChart::validate() const
{
    if (bars.empty()) {
        return ChartValidationError{Kind::empty};
    }
    // Checked before the passes over all bars below.
    if (bars.size() > maximumBars) {
        return ChartValidationError{Kind::tooManyBars, static_cast<std::int64_t>(maximumBars)};
    }
    for (const std::string& name : form.value_or(std::vector<std::string>{})) {
        const bool labelled = std::any_of(bars.begin(), bars.end(), [&name](const ChartBar& bar) {
            return bar.section && sameSectionName(*bar.section, name);
        });
        if (!labelled) {
            return ChartValidationError{Kind::formSection, 0, 0, name};
        }
    }
    const std::vector<Meter> meters = barMeters();
    for (std::size_t index = 0; index < bars.size(); ++index) {
        if (auto error = barError(bars, static_cast<std::int64_t>(index), meters[index])) {
            return error;
        }
    }
    return std::nullopt;
}

bool sameSectionName(std::string_view a, std::string_view b)
{
    return sameText(a, b);
}

} // namespace qv
