/*
 * Reads the stored metronome values into a MetronomeSettings and writes tempo, signature and
 * accent back under the same keys. The signature is spread over three keys, which read joins again
 * and storeSignature writes together.
 */
#include "Metronome/MetronomeSettings.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

namespace qv {

namespace {

constexpr std::string_view bpmKey = "Quorvalen.metronome.bpm";
constexpr std::string_view beatsKey = "Quorvalen.metronome.beats";
constexpr std::string_view unitKey = "Quorvalen.metronome.unit";
constexpr std::string_view groupingKey = "Quorvalen.metronome.grouping";
constexpr std::string_view accentKey = "Quorvalen.metronome.accentEnabled";
constexpr std::string_view soundKey = "metronomeSound";

// All or nothing: one element that is not an integer discards the list, so [3, "2", 2] gives no
// grouping at all and not 3+2.
std::optional<std::vector<int>> storedGrouping(const DefaultsStore& defaults)
{
    const auto value = defaults.value(groupingKey);
    if (!value || !value->is_array())
        return std::nullopt;
    std::vector<int> grouping;
    for (const auto& part : *value) {
        if (!part.is_number_integer())
            return std::nullopt;
        grouping.push_back(part.get<int>());
    }
    return grouping;
}

} // namespace

MetronomeSettings MetronomeSettings::read(const DefaultsStore& defaults)
{
    MetronomeSettings settings;
    // Both 30 and 300 are accepted; anything outside, or a missing value, leaves the default of
    // 120 in place.
    if (const auto bpm = defaults.number(bpmKey); bpm && *bpm >= 30 && *bpm <= 300)
        settings.bpm = *bpm;
    const auto beats = defaults.integer(beatsKey).value_or(4);
    const auto unitRaw = defaults.integer(unitKey);
    const auto unit = unitRaw ? rhythmicValueFromRaw(*unitRaw) : std::nullopt;
    // Clamped while still 64 bits wide, because narrowing first could turn a huge number into a
    // plausible one: 4294967300 would wrap to 4, but here it becomes 1000 and is left to the
    // constructor.
    settings.signature = TimeSignature(static_cast<int>(std::clamp<std::int64_t>(beats, -1000, 1000)),
                                       unit.value_or(RhythmicValue::quarter), storedGrouping(defaults));
    settings.accentEnabled = defaults.boolean(accentKey).value_or(true);
    settings.soundName = defaults.text(soundKey).value_or("click");
    return settings;
}

namespace MetronomeStorage {

void storeBpm(DefaultsStore& defaults, double bpm)
{
    defaults.setNumber(bpmKey, bpm);
}

void storeSignature(DefaultsStore& defaults, const TimeSignature& signature)
{
    defaults.setInteger(beatsKey, signature.beats());
    defaults.setInteger(unitKey, rawValue(signature.unit()));
    // Without the removal, a grouping stored earlier would be read back together with the new
    // beats and unit.
    if (signature.grouping())
        defaults.setValue(groupingKey, *signature.grouping());
    else
        defaults.remove(groupingKey);
}

void storeAccentEnabled(DefaultsStore& defaults, bool enabled)
{
    defaults.setBoolean(accentKey, enabled);
}

} // namespace MetronomeStorage

} // namespace qv
