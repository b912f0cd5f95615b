#pragma once

#include "QuorvalenBacking/Chart/ChordChart.h"
#include "QuorvalenBacking/Keys/KeysInstrument.h"

#include <QuorvalenModels/Score/KeySignature.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// A ready-made starting point for a backing song: a chart in the chart text format with the
/// style, tempo, key and meter it is meant for, and optionally its form, drum play and keys.
struct BackingTemplate {
    /// Also the suffix of the display name's key, "backing.template." + id.
    std::string id;
    std::string style;
    double tempo = 120;
    KeySignature key;
    std::string text;
    std::optional<std::vector<std::string>> form{};
    Meter meter = Meter::fourFour;
    std::optional<std::string> drumPlay{};
    std::optional<BackingResources::Keys> keys{};

    bool operator==(const BackingTemplate&) const = default;

    /// The text parsed with the template's meter, its form and tempo set, validated; none when
    /// either step fails. [any thread]
    std::optional<ChordChart> chart() const;

    /// The whole catalogue, style by style, built once. [any thread]
    static const std::vector<BackingTemplate>& all();
    /// The template a new session starts with: the twelve-bar blues in F.
    static const BackingTemplate& initial();
    /// The templates of a style (exact id) whose chart builds, in catalogue order.
    static std::vector<BackingTemplate> forStyle(std::string_view styleID);
};

} // namespace qv
