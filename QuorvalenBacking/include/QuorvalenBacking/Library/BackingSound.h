#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// The sound settings a song carries (drums, rooms, instruments), kept as the members of their
/// JSON object so that a song read and written again keeps every setting, also those this
/// build does not interpret. Two sounds are equal when their members are.
struct BackingSound {
    nlohmann::json members = nlohmann::json::object();

    bool operator==(const BackingSound&) const = default;

    /// The settings a song without its own sound plays with.
    static const BackingSound& standard();

    /// The drum version to play; none: the style's own.
    std::optional<std::string> drumPlay() const { return text("drumPlay"); }
    void setDrumPlay(std::optional<std::string> id) { setText("drumPlay", std::move(id)); }
    /// The style whose guitar sound is borrowed; none: the song's own style.
    std::optional<std::string> guitarTone() const { return text("guitarTone"); }
    void setGuitarTone(std::optional<std::string> id) { setText("guitarTone", std::move(id)); }

private:
    std::optional<std::string> text(std::string_view key) const;
    void setText(std::string_view key, std::optional<std::string> value);
};

} // namespace qv
