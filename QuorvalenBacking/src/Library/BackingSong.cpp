/*
 * Converts a song to and from JSON, compares songs by what they play, and moves legacy style ids
 * to their replacements. Reading checks the fields one after another and throws at the first that
 * does not fit, so a caller gets a complete song or an exception. Reading does not apply
 * `normalized`; that is a separate step on the result. Optional settings are left out when
 * writing, and comparison treats several of them as equal to their defaults when absent.
 */
#include "QuorvalenBacking/Library/BackingSong.h"

#include "QuorvalenBacking/Catalogue/DrumVersion.h"
#include "QuorvalenBacking/Chart/ChartJson.h"

#include "../Text/PlainText.h"

#include <QuorvalenModels/Storage/DocumentJson.h>
#include <QuorvalenModels/Storage/JsonFields.h>

#include <cmath>

namespace qv {

namespace json = jsonfields;

namespace {

// Brings a transposition into 0 to 11, with none counting as 0. The remainder takes the sign of
// the value, so -1 gives -1 and needs the added 12 to become 11, while 14 gives 2.
std::int64_t semitoneClass(std::optional<std::int64_t> transposition)
{
    const std::int64_t value = transposition.value_or(0) % 12;
    return value < 0 ? value + 12 : value;
}

/// The style that took over a legacy style id, with the drum play that keeps its sound.
std::optional<std::pair<std::string, std::string>> legacyStyle(const std::string& id)
{
    for (const auto& [old, replacement] : legacyStyleIDs()) {
        if (old == id) {
            return std::pair{std::string(replacement.first), std::string(replacement.second)};
        }
    }
    return std::nullopt;
}

Timestamp songDate(const nlohmann::json& object, std::string_view key)
{
    const std::string& text = json::toString(json::required(object, key), key);
    // Song files carry whole seconds; a fraction marks a file this format never wrote.
    const auto date = text.find('.') == std::string::npos ? parseIsoDate(text) : std::nullopt;
    if (!date) {
        throw JsonReadError("\"" + std::string(key) + "\" is not an ISO 8601 date");
    }
    return *date;
}

// An absent value is fine, but one that is present must convert to an id.
std::optional<Uuid> optionalUuid(const nlohmann::json& object, std::string_view key)
{
    const auto* value = json::member(object, key);
    return value == nullptr ? std::nullopt : std::optional(json::toUuid(*value, key));
}

} // namespace

std::string trimmedTitle(std::string_view title)
{
    return std::string(plaintext::trimmed(title));
}

// The id, dates, format version and linked score are ignored. A transposition of 14 equals one of
// 2, and a missing bass version equals 0.
bool BackingSong::sameContent(const BackingSong& other) const
{
    return trimmedTitle(title) == trimmedTitle(other.title) && chart == other.chart && style == other.style
           && tempo == other.tempo && key == other.key && keys == other.keys && bassMode() == other.bassMode()
           && bassVersion.value_or(0) == other.bassVersion.value_or(0) && bassLineID == other.bassLineID
           && semitoneClass(transposition) == semitoneClass(other.transposition)
           && sound.value_or(BackingSound::standard) == other.sound.value_or(BackingSound::standard);
}

BackingSong BackingSong::normalized() const
{
    BackingSong song = *this;
    if (const auto legacy = legacyStyle(song.style)) {
        song.style = legacy->first;
        // The drum play needs a sound to live in, so a song without one gets the standard sound
        // first. A drum play already set is replaced.
        BackingSound replaced = song.sound.value_or(BackingSound::standard);
        replaced.drumPlay = legacy->second;
        song.sound = std::move(replaced);
    }
    if (song.sound) {
        if (const auto tone = song.sound->guitarTone) {
            // The guitar tone may name a legacy style of its own. Only the style half of the
            // replacement applies, as the drum play follows the song's style.
            if (const auto legacy = legacyStyle(*tone)) {
                song.sound->guitarTone = legacy->first;
            }
        }
    }
    return song;
}

// Text that names no known mode plays as `style`, but `bass` itself keeps that text, so writing
// the song again preserves it.
BassMode BackingSong::bassMode() const
{
    const auto mode = bass ? bassModeFromRaw(*bass) : std::nullopt;
    return mode.value_or(BassMode::style);
}

void BackingSong::setBassMode(BassMode mode)
{
    bass = std::string(rawValue(mode));
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::array<Meter, 6>& backingSongMeters()
{
    static const std::array<Meter, 6> meters{Meter::fourFour, Meter::threeFour, Meter::twelveEight,
                                             Meter::sixEight, Meter::fiveFour,  Meter::sevenEight};
    return meters;
}

nlohmann::json toJson(const BackingSong& song)
{
    // JSON has no notation for NaN or infinity, so such a tempo is refused before anything is
    // written.
    if (!std::isfinite(song.tempo)) {
        throw JsonWriteError("the tempo is not a finite number");
    }
    nlohmann::json object{
        {"id", song.id.toString()},
        {"title", song.title},
        {"chart", toJson(song.chart)},
        {"style", song.style},
        {"tempo", song.tempo},
        {"key", toJson(song.key)},
        {"keys", song.keys},
        {"created", formatIsoDate(song.created)},
        {"modified", formatIsoDate(song.modified)},
        {"formatVersion", song.formatVersion},
    };
    if (song.bass) {
        object["bass"] = *song.bass;
    }
    if (song.bassVersion) {
        object["bassVersion"] = *song.bassVersion;
    }
    if (song.bassLineID) {
        object["bassLineID"] = song.bassLineID->toString();
    }
    if (song.transposition) {
        object["transposition"] = *song.transposition;
    }
    if (song.sound) {
        // The sound produces its own JSON text; parsing it here nests it as an object instead of a
        // quoted string. Reading does the reverse with `dump`.
        object["sound"] = nlohmann::json::parse(song.sound->toJson());
    }
    if (song.linkedScoreID) {
        object["linkedScoreID"] = song.linkedScoreID->toString();
    }
    return object;
}

// Reads a song, or throws. Names of values that had to be limited are added to `adjusted` when it
// is given, behind what it already holds; if a later field throws, they may be there without a
// song.
BackingSong backingSongFromJson(const nlohmann::json& value, std::vector<std::string>* adjusted)
{
    const auto& object = json::object(value, "song");
    BackingSong song;
    song.id = json::requiredUuid(object, "id");
    song.title = json::requiredString(object, "title");
    auto chart = chordChartFromJson(json::object(json::required(object, "chart"), "chart"));
    if (!std::holds_alternative<ChordChart>(chart)) {
        throw JsonReadError("\"chart\" is not a valid chart");
    }
    song.chart = std::get<ChordChart>(std::move(chart));
    // The levels are limited whether or not the caller asks to hear of it.
    const std::vector<std::string> bounded = song.chart.boundSectionLevels();
    if (adjusted != nullptr) {
        adjusted->insert(adjusted->end(), bounded.begin(), bounded.end());
    }
    song.style = json::requiredString(object, "style");
    // Any number reads: the session limits the tempo it plays when the song is loaded.
    song.tempo = json::requiredDouble(object, "tempo");
    song.key = keySignatureFromJson(json::required(object, "key"));
    song.keys = json::requiredString(object, "keys");
    song.created = songDate(object, "created");
    song.modified = songDate(object, "modified");
    song.formatVersion = json::requiredInt(object, "formatVersion");
    song.bass = json::optionalString(object, "bass");
    song.bassVersion = json::optionalInt(object, "bassVersion");
    song.bassLineID = optionalUuid(object, "bassLineID");
    // Only the semitone class of a transposition counts: it is kept as 0 to 11.
    if (const auto transposition = json::optionalInt(object, "transposition")) {
        // The inner remainder lies between -11 and 11; adding 12 and taking it again gives 11 for
        // -1 and 0 for 24.
        song.transposition = (*transposition % 12 + 12) % 12;
    }
    if (const auto* sound = json::member(object, "sound")) {
        // Settings that cannot be read refuse the whole song, where quietly dropping them would
        // change how it sounds.
        song.sound = BackingSound::fromJson(json::object(*sound, "sound").dump());
        if (!song.sound) {
            throw JsonReadError("\"sound\" holds settings that cannot be read");
        }
    }
    song.linkedScoreID = optionalUuid(object, "linkedScoreID");
    return song;
}

} // namespace qv
