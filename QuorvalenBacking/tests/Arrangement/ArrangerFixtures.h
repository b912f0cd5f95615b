/*
 * Turns a style id and a chart text into a finished arrangement, so that tests needn't load drum
 * takes themselves. `arranged` looks up the style's inputs, which are read from the resources on
 * first use and kept for the whole run, and passes them on with the chart and options.
 */
#pragma once

#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Drums/DrumFillLibrary.h"

#include "Drums/DrumResources.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace qv::test {

/// What the render service hands the arranger for a style: its take, the waltz for jazz and
/// its fill library, read once per test run.
struct StyleInputs {
    BackingStyle style;
    DrumPerformance take;
    std::optional<DrumPerformance> waltz;
    std::optional<DrumFillLibrary> fills;

    // The pointer leads into this object and is null for a style without a fill library.
    const DrumFillLibrary* fillLibrary() const { return fills ? &*fills : nullptr; }
};

inline const StyleInputs& styleInputs(const std::string& id)
{
    // Initialising a static local is thread-safe, so tests may call this from several threads; the
    // map is const afterwards.
    static const auto all = [] {
        std::map<std::string, StyleInputs> inputs;
        for (const BackingStyle& style : BackingStyle::builtIn()) {
            StyleInputs in{style, style.takePerformance(takeFile(style.take)), std::nullopt, std::nullopt};
            if (style.waltzTake) {
                in.waltz = DrumPerformance::fromMIDI(takeFile("valse150"), 16, 3, true);
            }
            if (const auto family = fillFamily(style.kind)) {
                in.fills = DrumFillLibrary::read(backingResources(), *family);
            }
            inputs.emplace(style.id, std::move(in));
        }
        return inputs;
    }();
    // An unknown id throws `std::out_of_range`.
    return all.at(id);
}

inline ChordChart chartOf(std::string_view text, Meter meter = Meter::fourFour)
{
    // If the text doesn't parse to a chart, `std::get` throws and the test fails here.
    return std::get<ChordChart>(parseChartText(text, "fixture", meter));
}

inline BackingArrangement arranged(const ChordChart& chart, const std::string& styleID,
                                   const BackingArrangement::Options& options = {}, double tempo = 0)
{
    const StyleInputs& in = styleInputs(styleID);
    // A tempo of zero or less stands for the style's own tempo.
    return BackingArrangement::arrange(chart, in.style, in.take, in.waltz, options,
                                       tempo > 0 ? tempo : in.style.nativeTempo, in.fillLibrary());
}

/// The options every song is rendered with.
inline BackingArrangement::Options standardOptions()
{
    BackingArrangement::Options options;
    options.humanize = Humanize::standard();
    return options;
}

} // namespace qv::test
