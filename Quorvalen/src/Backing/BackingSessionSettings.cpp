/*
 * Moves the user's kept backing choices between the defaults store and a settings struct, one key
 * to a choice. Reading fills the whole struct, with a fallback for each value that is missing or
 * unknown, while a writer touches only its own key. Both directions share the key constants and
 * name tables, so a choice written here is found again at the next read.
 */
#include "Backing/BackingSessionSettings.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>

namespace qv {

namespace {

constexpr std::string_view volumeKey = "Quorvalen.backing.volumeDB";
constexpr std::string_view keysPlayKey = "Quorvalen.backing.keysPlay";
constexpr std::string_view guitarDriveKey = "Quorvalen.backing.guitarDrive";
constexpr std::string_view guitarPlayKey = "Quorvalen.backing.guitarPlay";
constexpr std::string_view showBassNotesKey = "Quorvalen.backing.showBassNotes";
constexpr std::string_view scaleRuleKey = "Quorvalen.backing.scaleRule";

// The stored volume at or below which the backing is silent.
constexpr double silentVolumeDB = -100;

// A name's position is the numeric value of its enum case, for reading and for writing. The order
// here has to match the enum, and a renamed entry makes values stored under the old name read as
// the first case.
constexpr std::array<std::string_view, 3> storedKeysPlayNames{"chords", "arpeggio", "sequence"};
constexpr std::array<std::string_view, 3> storedGuitarPlayNames{"open", "palmMute", "arpeggio"};

// The case whose stored name is `text`; the first case for anything else.
template <typename Enum, std::size_t N>
Enum storedCase(const std::optional<std::string>& text, const std::array<std::string_view, N>& names)
{
    // Missing text matches no name and so ends at the first case, as unknown text does. "arpeggio"
    // is at index 1 of the keys names but index 2 of the guitar names, so the right table matters.
    for (std::size_t i = 0; i < N; ++i)
        if (text && *text == names[i])
            return static_cast<Enum>(i);
    return static_cast<Enum>(0);
}

} // namespace

BackingSessionSettings BackingSessionSettings::read(const DefaultsStore& defaults)
{
    BackingSessionSettings settings;
    // A missing volume reads as 0 dB. NaN fails the comparison with the silent level and is caught
    // by the second test, so it becomes 0 dB too rather than silence.
    const double volume = defaults.number(volumeKey).value_or(0);
    // A value above 0 dB is kept as stored: the volume applied to the player stops at 0 dB.
    settings.volumeDB = volume <= silentVolumeDB ? -std::numeric_limits<double>::infinity()
                        : std::isnan(volume)     ? 0.0
                                                 : volume;
    settings.keysPlay = storedCase<KeysPlay>(defaults.text(keysPlayKey), storedKeysPlayNames);
    settings.guitarDrive = defaults.boolean(guitarDriveKey).value_or(false);
    settings.guitarPlay = storedCase<GuitarPlay>(defaults.text(guitarPlayKey), storedGuitarPlayNames);
    settings.showBassNotes = defaults.boolean(showBassNotesKey).value_or(false);
    settings.scaleRule = BackingScaleRule::fromStorage(defaults.text(scaleRuleKey).value_or("chord"));
    return settings;
}

void storeBackingVolume(DefaultsStore& defaults, double db)
{
    // Minus infinity takes the other branch and is stored as -100, which reads back as minus
    // infinity. A finite -120 is stored as it is, yet also reads back as silence.
    if (std::isfinite(db))
        defaults.setNumber(volumeKey, db);
    else
        defaults.setInteger(volumeKey, static_cast<std::int64_t>(silentVolumeDB));
}

void storeKeysPlay(DefaultsStore& defaults, KeysPlay play)
{
    // The index is not checked, so the enum value has to be one of the table's entries.
    defaults.setText(keysPlayKey, storedKeysPlayNames[static_cast<std::size_t>(play)]);
}

void storeGuitarDrive(DefaultsStore& defaults, bool drive)
{
    defaults.setBoolean(guitarDriveKey, drive);
}

void storeGuitarPlay(DefaultsStore& defaults, GuitarPlay play)
{
    defaults.setText(guitarPlayKey, storedGuitarPlayNames[static_cast<std::size_t>(play)]);
}

void storeShowBassNotes(DefaultsStore& defaults, bool shows)
{
    defaults.setBoolean(showBassNotesKey, shows);
}

void storeScaleRule(DefaultsStore& defaults, const BackingScaleRule& rule)
{
    defaults.setText(scaleRuleKey, rule.storageString());
}

} // namespace qv
