#pragma once

#include "QuorvalenBacking/Bass/BassPattern.h"

#include <optional>
#include <string>

namespace qv {

/// The style record the part writers read.
struct BackingStyle {
    /// Such as "rock", "jazz", "popBallad".
    std::string id;
    /// Groups styles such as "rock"; many rules key on it when present.
    std::optional<std::string> family{};
    /// The file name of the style's drum take, without extension.
    std::string take;
    bool brushes = false;
    BassPattern bass = BassPattern::roots8;
    /// Amount of the bass stem drive; 0 is off.
    float bassDrive = 0;
    /// Amount of the organ drive; 0 is off.
    float organDrive = 0;

    bool operator==(const BackingStyle&) const = default;

    /// The family when there is one, else the identifier.
    const std::string& key() const { return family ? *family : id; }
};

} // namespace qv
