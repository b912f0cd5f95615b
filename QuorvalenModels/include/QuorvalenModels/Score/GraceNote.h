#pragma once

#include "QuorvalenModels/Notation/TabPosition.h"
#include "QuorvalenModels/Score/NoteLink.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>

namespace qv {

/// A grace note played just before its main note. Its link to the main note is never a
/// shift slide: one is stored as a plain slide.
class GraceNote {
public:
    GraceNote(std::int64_t midiNote, std::optional<TabPosition> position = std::nullopt,
              NoteLink link = NoteLink::none, bool isMuted = false);

    std::int64_t midiNote() const { return midiNote_; }
    const std::optional<TabPosition>& position() const { return position_; }
    NoteLink link() const { return link_; }
    bool isMuted() const { return isMuted_; }

    GraceNote withMidiNote(std::int64_t midiNote) const { return {midiNote, position_, link_, isMuted_}; }

    /// How long the grace note sounds: min(0.1, secondsPerBeat × 0.125).
    static double playedDuration(double secondsPerBeat);

    friend bool operator==(const GraceNote&, const GraceNote&) = default;

private:
    std::int64_t midiNote_;
    std::optional<TabPosition> position_{};
    NoteLink link_;
    bool isMuted_;
};

nlohmann::json toJson(const GraceNote& grace);
/// Throws JsonReadError.
GraceNote graceNoteFromJson(const nlohmann::json& value);

} // namespace qv
