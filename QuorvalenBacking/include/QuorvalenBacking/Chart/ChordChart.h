#pragma once

#include "QuorvalenBacking/Chart/ChartBar.h"
#include "QuorvalenBacking/Chart/ChartValidationError.h"
#include "QuorvalenBacking/Chart/Meter.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qv {

struct ChordChart;
/// A chart that passed validation, or the first rule it broke.
using ValidatedChart = std::variant<ChordChart, ChartValidationError>;

/// The chord chart of a backing song: header values, the song's meter, the written bars and
/// an optional song form (section names in playing order). A plain value compared field by
/// field; every chart built through `make` or read from JSON is valid.
struct ChordChart {
    std::string title;
    std::optional<std::string> composer{};
    std::optional<std::string> style{};
    std::optional<std::string> key{};
    /// Beats per minute, within minimumTempo…maximumTempo.
    std::optional<double> tempo{};
    Meter meter{};
    std::vector<ChartBar> bars{};
    std::optional<std::vector<std::string>> form{};

    /// Field by field, texts (title, header values, form names and everything in the bars)
    /// compared as composed text, so that a chart typed on another system is the same chart.
    bool operator==(const ChordChart& other) const;

    /// The tempo range the backing session plays; chart tempos are brought into it.
    static constexpr double minimumTempo = 40.0;
    static constexpr double maximumTempo = 300.0;
    /// The most written bars a chart may hold: the arranger plays no more than as many bars,
    /// so a longer chart is refused when it is read rather than when it is played.
    static constexpr std::size_t maximumBars = 4000;
    static double clampedTempo(double bpm);
    /// The longest chord symbol, in bytes, that chart text reads: the longest spellings
    /// ("Bbmaj7#11(b9,#9,b13)/Ab", with "♭" and "♯" of three bytes) stay well within it.
    static constexpr std::size_t maximumSymbolLength = 64;

    /// Builds and validates a chart; the tempo is brought into the playable range.
    static ValidatedChart make(std::string title, std::optional<std::string> composer,
                               std::optional<std::string> style, std::optional<std::string> key,
                               std::optional<double> tempo, Meter meter, std::vector<ChartBar> bars,
                               std::optional<std::vector<std::string>> form);

    /// The meter in force in each bar: the chart's, up to the first bar that changes it.
    std::vector<Meter> barMeters() const;
    /// Brings every section level within the section mixer's reach; answers "drums.vol" and
    /// the like for each instrument whose level changed, once each, in bar order.
    std::vector<std::string> boundSectionLevels();
    /// The first broken rule, checked in a fixed order; none for a valid chart.
    std::optional<ChartValidationError> validate() const;
};

/// Whether two section names are one name: the same text once composed, so that a label and
/// a form entry typed on different systems ("Cafe" with a combining accent, "Café") match.
/// Everything that matches section names compares them so. [any thread]
bool sameSectionName(std::string_view a, std::string_view b);

} // namespace qv
