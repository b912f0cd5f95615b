#pragma once

#include "QuorvalenBacking/Core/DrumTone.h"
#include "QuorvalenBacking/Percussion/PercussionKit.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// The hand that keeps time on the drums.
enum class DrumHand { hiHat, ride, tom };

/// The sound settings of one backing song: drum tuning, brightness, room and the choices that
/// steer the part writers. A plain value carried whole in every render request.
struct BackingSound {
    /// Tuning of one drum piece; all zeros leaves the kit's shell untouched.
    struct Piece {
        /// Semitones added to the shell's pitch.
        double pitch = 0;
        /// 0 natural decay; above 0 shortens it.
        double damp = 0;
        /// Added to the shell's tone, kept within −1…1.
        double bright = 0;
        /// dB added to the shell's gain; `muteLevel` or lower silences the piece.
        double level = 0;

        bool operator==(const Piece&) const = default;
        bool isNeutral() const { return pitch == 0 && damp == 0 && bright == 0 && level == 0; }
    };

    static constexpr double muteLevel = -12;
    /// The highest scaled room send, in the room reverb's wet percent.
    static constexpr double maxRoomSend = 60;
    /// The settings of a song nobody tuned: every field at its default.
    static const BackingSound standard;
    /// The loudest a piece's level offset goes.
    static constexpr double pieceLevelReach = 12;
    /// A percussion instrument's level offset reaches at most this far either way; at
    /// `silentPercussionLevel` or below the instrument is silent.
    static constexpr double percussionLevelReach = 12;
    static constexpr double silentPercussionLevel = -60;

    Piece kick{};
    Piece snare{};
    Piece toms{};
    Piece hiHat{};
    Piece ride{};
    Piece crash{};
    std::optional<DrumHand> hand{};
    double keysBright = 0;
    double guitarBright = 0;
    double guitarSpread = 1;
    RoomKind room = RoomKind::mediumRoom;
    double roomAmount = 1;
    /// The drums' (and percussion's) room send; none: the style's drum tone room.
    std::optional<double> drumsRoom{};
    double keysRoom = 22;
    double guitarRoom = 12;
    double bassRoom = 0;
    std::optional<std::string> drumPlay{};
    std::int64_t drumSeed = 0;
    std::optional<std::string> guitarTone{};
    std::optional<bool> brass{};
    std::optional<std::string> brassLevel{};
    std::optional<std::string> brassScale{};
    double brassOrnaments = 0;
    double brassActivity = 0.5;
    std::optional<std::string> brassSchool{};
    std::int64_t brassTake = 0;
    std::optional<std::string> brassFormation{};
    std::optional<std::string> guitarSchool{};
    std::int64_t guitarTake = 0;
    std::optional<std::string> keysSchool{};
    std::int64_t keysTake = 0;
    std::optional<std::string> guitarScale{};
    std::optional<bool> strings{};
    std::optional<std::string> stringsPlay{};
    std::optional<bool> percussion{};
    std::optional<std::map<std::string, bool>> percussionOn{};
    std::optional<std::map<std::string, double>> percussionLevels{};
    std::optional<std::string> percussionKit{};
    std::optional<std::string> percussionDensity{};

    bool operator==(const BackingSound&) const = default;

    /// A room send in percent: 0 in a dry room, else `send` × `roomAmount` limited to
    /// 0…`maxRoomSend` (NaN counts as 0).
    double roomSend(double send) const;
    /// Any of the six pieces has a level offset (NaN counts as one).
    bool hasPieceLevels() const;
    /// A copy whose six piece levels are 0.
    BackingSound withoutPieceLevels() const;
    /// The kit `percussionKit` names; none when absent or not a kit.
    std::optional<PercussionKit> selectedPercussionKit() const;
    /// Rich unless the density is exactly "sober".
    bool richPercussion() const { return percussionDensity != "sober"; }
    /// The song's percussion switch, or whether the style has a kit of its own.
    bool percussionIsOn(const BackingStyle& style) const;
    /// The instruments to play: none for punk and metal; else the kit's (the style's when none
    /// is given) at the density (the settings' when none is given), then the user's switches.
    PercussionInstrumentSet percussionInstruments(const BackingStyle& style, std::optional<PercussionKit> kit,
                                                  std::optional<bool> rich) const;
    /// The instruments to play for the style, with the kit the settings choose.
    PercussionInstrumentSet percussionForStyle(const BackingStyle& style) const
    {
        return percussionInstruments(style, selectedPercussionKit(), std::nullopt);
    }
    /// The instruments the user switched on.
    PercussionInstrumentSet switchedOnPercussion() const;

    /// dB added to the brass target by the brass formation.
    double brassFormationTrim() const;

    /// The JSON object stored in every backing song: the six pieces and every plain field
    /// always, the optional ones only when set.
    std::string toJson() const;
    /// Missing keys take the standard values; the clamped fields are limited, the percussion
    /// levels to the knob's reach (a silent level stays silent). None for a
    /// value of the wrong type, an unknown room or hand, a piece missing one of its four
    /// keys, or text that is not a JSON object.
    static std::optional<BackingSound> fromJson(const std::string& text);
};

std::string_view rawValue(RoomKind kind);
std::optional<RoomKind> roomKindFromRawValue(std::string_view text);
std::string_view rawValue(DrumHand hand);
std::optional<DrumHand> drumHandFromRawValue(std::string_view text);

/// The shell tuned by a piece: decay shortened by `damp`, tone tilted, pitch moved, gain
/// raised, or switched off at the mute level. A neutral piece leaves the shell exactly as is.
DrumTone::Shell applying(const DrumTone::Shell& shell, const BackingSound::Piece& piece);
/// Every shell tuned by its piece, the room from the settings.
DrumTone applying(const DrumTone& tone, const BackingSound& sound);

} // namespace qv
