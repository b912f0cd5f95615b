#pragma once

#include "QuorvalenBacking/Bass/BassMode.h"
#include "QuorvalenBacking/Chart/ChordChart.h"
#include "QuorvalenBacking/Percussion/BackingSound.h"

#include <QuorvalenModels/Score/KeySignature.h>
#include <QuorvalenModels/Storage/IsoDate.h>
#include <QuorvalenModels/Storage/Uuid.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// One stored backing song: the chart as written with everything needed to play it as a band
/// arrangement, and its bookkeeping. A plain value; the song library keeps one file per song
/// in its JSON form and the backing-track document embeds the same form.
struct BackingSong {
    Uuid id;
    std::string title;
    ChordChart chart;
    /// Id of the style that plays the song, such as "rock".
    std::string style;
    double tempo = 120;
    KeySignature key;
    /// Raw value of the keys instrument; an unknown value is kept as written.
    std::string keys = "piano";
    Timestamp created{};
    Timestamp modified{};
    std::int64_t formatVersion = currentFormatVersion;
    /// Raw value of the bass mode; none: follow the style.
    std::optional<std::string> bass{};
    std::optional<std::int64_t> bassVersion{};
    /// The song's own bass line, a score of the bass-line store.
    std::optional<Uuid> bassLineID{};
    /// Semitones the written chart and key are moved by for display and playing.
    std::optional<std::int64_t> transposition{};
    std::optional<BackingSound> sound{};
    /// The score of the score library this song was made from or made into.
    std::optional<Uuid> linkedScoreID{};

    static constexpr std::int64_t currentFormatVersion = 1;

    /// Every field equal; a NaN tempo never is.
    bool operator==(const BackingSong&) const = default;

    /// True when the two songs play and display the same, whatever their identity, dates,
    /// format and score link: absent optional settings count as their defaults and
    /// transpositions are compared modulo 12.
    bool sameContent(const BackingSong& other) const;
    /// A copy with legacy style ids (and guitar tones) replaced by the styles that took
    /// them over. Idempotent.
    BackingSong normalized() const;
    /// The mode `bass` names; `style` when it names none.
    BassMode bassMode() const;
    void setBassMode(BassMode mode);
};

/// A title without the white space and line ends at its ends: songs are stored and
/// compared with their titles trimmed.
std::string trimmedTitle(std::string_view title);

/// The meters the song settings offer, in menu order.
const std::array<Meter, 6>& backingSongMeters();

/// The JSON form: required keys always written, optional ones only when present, dates as
/// ISO 8601 text. Throws JsonWriteError for a tempo that is not finite. [any thread]
nlohmann::json toJson(const BackingSong& song);
/// Throws JsonReadError when a required key is missing, null or of the wrong type, when a
/// date is not whole-second ISO 8601 text, or when the chart is invalid. Section levels
/// beyond the section mixer's reach are brought within it, and the items changed ("drums.vol")
/// go to `adjusted` so that the user can be told. [any thread]
BackingSong backingSongFromJson(const nlohmann::json& json, std::vector<std::string>* adjusted = nullptr);

} // namespace qv
