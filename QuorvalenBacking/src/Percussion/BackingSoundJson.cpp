/*
 * Writes a BackingSound as JSON text and reads it back. Reading goes through SoundReader, which
 * treats a missing key as "keep the default" and a wrong type as failure; one failure rejects the
 * whole text. Once everything is read, the room name is resolved and the bounded numbers are
 * pulled into range. Enum values travel as names through two tables that serve both directions.
 */
#include "QuorvalenBacking/Percussion/BackingSound.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace qv {

namespace {

using Json = nlohmann::ordered_json;

// These names are the stored form, so renaming one makes text written earlier unreadable. A new
// RoomKind needs a row and a larger array size; without a row it would be written as an empty
// name, which fromJson() rejects.
constexpr std::array<std::pair<RoomKind, std::string_view>, 6> roomNames{
    {{RoomKind::dry, "dry"},
     {RoomKind::smallRoom, "smallRoom"},
     {RoomKind::mediumRoom, "mediumRoom"},
     {RoomKind::largeHall, "largeHall"},
     {RoomKind::plate, "plate"},
     {RoomKind::cathedral, "cathedral"}}};
constexpr std::array<std::pair<DrumHand, std::string_view>, 3> handNames{
    {{DrumHand::hiHat, "hiHat"}, {DrumHand::ride, "ride"}, {DrumHand::tom, "tom"}}};

// Returns an empty view for a value that has no row.
template <typename Table, typename Value> std::string_view nameIn(const Table& table, Value value)
{
    for (const auto& [v, name] : table)
        if (v == value)
            return name;
    return {};
}

template <typename Value, typename Table>
std::optional<Value> valueIn(const Table& table, std::string_view text)
{
    for (const auto& [v, name] : table)
        if (name == text)
            return v;
    return std::nullopt;
}

// Reads one key into a field; false when present with the wrong type.
class SoundReader {
public:
    // Keeps only a reference, so the JSON value has to outlive the reader.
    explicit SoundReader(const nlohmann::json& json) : json_(json) {}

    // A missing key counts as success and leaves the field alone, which is how defaults survive.
    bool number(const char* key, double& field) const
    {
        const auto found = json_.find(key);
        if (found == json_.end())
            return true;
        if (!found->is_number())
            return false;
        field = found->get<double>();
        return true;
    }
    bool integer(const char* key, std::int64_t& field) const
    {
        const auto found = json_.find(key);
        if (found == json_.end())
            return true;
        // A number written with a fraction, such as 3.0, is stored as floating point and is
        // refused here.
        if (!found->is_number_integer())
            return false;
        field = found->get<std::int64_t>();
        return true;
    }
    template <typename T> bool optional(const char* key, std::optional<T>& field) const
    {
        const auto found = json_.find(key);
        if (found == json_.end())
            return true;
        // get() reports a type mismatch by throwing, which is turned into false here. A key that
        // is present with null is not the same as a missing one: for a string field it fails.
        try {
            field = found->get<T>();
            return true;
        } catch (const nlohmann::json::exception&) {
            return false;
        }
    }
    // The piece itself may be missing, but when present it needs all four parts as numbers. Values
    // are stored as they are found, so a failure can leave the field half filled; fromJson() then
    // drops the whole object.
    bool piece(const char* key, BackingSound::Piece& field) const
    {
        const auto found = json_.find(key);
        if (found == json_.end())
            return true;
        if (!found->is_object())
            return false;
        const std::array<std::pair<const char*, double*>, 4> parts{{{"pitch", &field.pitch},
                                                                    {"damp", &field.damp},
                                                                    {"bright", &field.bright},
                                                                    {"level", &field.level}}};
        for (const auto& [name, value] : parts) {
            const auto part = found->find(name);
            if (part == found->end() || !part->is_number())
                return false;
            *value = part->get<double>();
        }
        return true;
    }

private:
    const nlohmann::json& json_;
};

// Writes all four parts even when they are zero, because SoundReader::piece() refuses an object
// that lacks one.
Json pieceJson(const BackingSound::Piece& piece)
{
    return Json{
        {"pitch", piece.pitch}, {"damp", piece.damp}, {"bright", piece.bright}, {"level", piece.level}};
}

// Leaves the key out for an empty value, so that reading it back gives an empty optional again.
template <typename T> void putOptional(Json& json, const char* key, const std::optional<T>& value)
{
    if (value)
        json[key] = *value;
}

// Settles the hand from three keys, in the order "rightHand", "hand", "rideHand". toJson() writes
// only the first of them.
bool readHand(const nlohmann::json& json, std::optional<DrumHand>& hand)
{
    std::optional<std::string> right, legacy;
    std::optional<bool> rideHand;
    const SoundReader read(json);
    if (!read.optional("rightHand", right) || !read.optional("hand", legacy)
        || !read.optional("rideHand", rideHand))
        return false;
    const auto rightValue = right ? drumHandFromRawValue(*right) : std::nullopt;
    const auto legacyValue = legacy ? drumHandFromRawValue(*legacy) : std::nullopt;
    // An unknown name fails even if another key would have decided the hand.
    if ((right && !rightValue) || (legacy && !legacyValue))
        return false;
    // A "hand" of "hiHat" does not decide anything by itself: with "rideHand" true the result is
    // ride, and alone it leaves the hand empty. A "rightHand" of "hiHat" does set the hand to
    // hiHat.
    if (rightValue)
        hand = rightValue;
    else if (legacyValue && *legacyValue != DrumHand::hiHat)
        hand = legacyValue;
    else if (rideHand.value_or(false))
        hand = DrumHand::ride;
    else
        hand.reset();
    return true;
}

} // namespace

std::string_view rawValue(RoomKind kind)
{
    return nameIn(roomNames, kind);
}
std::optional<RoomKind> roomKindFromRawValue(std::string_view text)
{
    return valueIn<RoomKind>(roomNames, text);
}
std::string_view rawValue(DrumHand hand)
{
    return nameIn(handNames, hand);
}
std::optional<DrumHand> drumHandFromRawValue(std::string_view text)
{
    return valueIn<DrumHand>(handNames, text);
}

// Keys appear in the order they are added, since ordered_json keeps insertion order. Numbers have
// to be finite to survive the trip: NaN and infinity are dumped as null, which the reader refuses.
std::string BackingSound::toJson() const
{
    Json json{{"kick", pieceJson(kick)},   {"snare", pieceJson(snare)}, {"toms", pieceJson(toms)},
              {"hiHat", pieceJson(hiHat)}, {"ride", pieceJson(ride)},   {"crash", pieceJson(crash)}};
    if (hand)
        json["rightHand"] = rawValue(*hand);
    json["keysBright"] = keysBright;
    json["guitarBright"] = guitarBright;
    json["guitarSpread"] = guitarSpread;
    json["room"] = rawValue(room);
    json["roomAmount"] = roomAmount;
    putOptional(json, "drumsRoom", drumsRoom);
    json["keysRoom"] = keysRoom;
    json["guitarRoom"] = guitarRoom;
    json["bassRoom"] = bassRoom;
    putOptional(json, "drumPlay", drumPlay);
    json["drumSeed"] = drumSeed;
    putOptional(json, "guitarTone", guitarTone);
    putOptional(json, "brass", brass);
    putOptional(json, "brassLevel", brassLevel);
    putOptional(json, "brassScale", brassScale);
    json["brassOrnaments"] = brassOrnaments;
    json["brassActivity"] = brassActivity;
    putOptional(json, "brassSchool", brassSchool);
    json["brassTake"] = brassTake;
    putOptional(json, "brassFormation", brassFormation);
    putOptional(json, "guitarSchool", guitarSchool);
    json["guitarTake"] = guitarTake;
    putOptional(json, "keysSchool", keysSchool);
    json["keysTake"] = keysTake;
    putOptional(json, "guitarScale", guitarScale);
    putOptional(json, "strings", strings);
    putOptional(json, "stringsPlay", stringsPlay);
    putOptional(json, "percussion", percussion);
    putOptional(json, "percussionOn", percussionOn);
    putOptional(json, "percussionLevels", percussionLevels);
    putOptional(json, "percussionKit", percussionKit);
    putOptional(json, "percussionDensity", percussionDensity);
    return json.dump();
}

std::optional<BackingSound> BackingSound::fromJson(const std::string& text)
{
    // With exceptions turned off, malformed text yields a discarded value. That is not an object,
    // so it returns nothing just like a valid array would.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    BackingSound s;
    const SoundReader read(json);
    std::optional<std::string> roomText;
    // The chain stops at the first failure. A new field needs a line here and one in toJson() with
    // the same key.
    const bool ok =
        read.piece("kick", s.kick) && read.piece("snare", s.snare) && read.piece("toms", s.toms)
        && read.piece("hiHat", s.hiHat) && read.piece("ride", s.ride) && read.piece("crash", s.crash)
        && readHand(json, s.hand) && read.number("keysBright", s.keysBright)
        && read.number("guitarBright", s.guitarBright) && read.number("guitarSpread", s.guitarSpread)
        && read.optional("room", roomText) && read.number("roomAmount", s.roomAmount)
        && read.optional("drumsRoom", s.drumsRoom) && read.number("keysRoom", s.keysRoom)
        && read.number("guitarRoom", s.guitarRoom) && read.number("bassRoom", s.bassRoom)
        && read.optional("drumPlay", s.drumPlay) && read.integer("drumSeed", s.drumSeed)
        && read.optional("guitarTone", s.guitarTone) && read.optional("brass", s.brass)
        && read.optional("brassLevel", s.brassLevel) && read.optional("brassScale", s.brassScale)
        && read.number("brassOrnaments", s.brassOrnaments) && read.number("brassActivity", s.brassActivity)
        && read.optional("brassSchool", s.brassSchool) && read.integer("brassTake", s.brassTake)
        && read.optional("brassFormation", s.brassFormation) && read.optional("guitarSchool", s.guitarSchool)
        && read.integer("guitarTake", s.guitarTake) && read.optional("keysSchool", s.keysSchool)
        && read.integer("keysTake", s.keysTake) && read.optional("guitarScale", s.guitarScale)
        && read.optional("strings", s.strings) && read.optional("stringsPlay", s.stringsPlay)
        && read.optional("percussion", s.percussion) && read.optional("percussionOn", s.percussionOn)
        && read.optional("percussionLevels", s.percussionLevels)
        && read.optional("percussionKit", s.percussionKit)
        && read.optional("percussionDensity", s.percussionDensity);
    if (!ok)
        return std::nullopt;
    // The room is read as text first because its name needs a lookup. No key keeps the default
    // room; an unknown name rejects the text.
    if (roomText) {
        const auto kind = roomKindFromRawValue(*roomText);
        if (!kind)
            return std::nullopt;
        s.room = *kind;
    }
    // Values out of range are corrected, not rejected: a keysBright of 3 becomes 1.
    s.keysBright = std::clamp(s.keysBright, -1.0, 1.0);
    s.guitarBright = std::clamp(s.guitarBright, -1.0, 1.0);
    s.guitarSpread = std::clamp(s.guitarSpread, 0.5, 2.0);
    // std::clamp would hand a NaN back unchanged, hence the separate test.
    s.roomAmount = std::isnan(s.roomAmount) ? 0.0 : std::clamp(s.roomAmount, 0.0, 2.0);
    s.brassOrnaments = std::clamp(s.brassOrnaments, 0.0, 1.0);
    s.brassActivity = std::clamp(s.brassActivity, 0.0, 1.0);
    // A level below muteLevel is raised to exactly muteLevel, which applying() still takes as mute
    // because it compares with <=.
    for (BackingSound::Piece* piece : {&s.kick, &s.snare, &s.toms, &s.hiHat, &s.ride, &s.crash})
        piece->level = std::clamp(piece->level, BackingSound::muteLevel, BackingSound::pieceLevelReach);
    if (s.percussionLevels) {
        for (auto& [name, level] : *s.percussionLevels) {
            // Levels at or below the silent mark stay as they are. Clamping them could lift a
            // silenced instrument to -percussionLevelReach.
            if (!(level <= BackingSound::silentPercussionLevel))
                level = std::clamp(level, -BackingSound::percussionLevelReach,
                                   BackingSound::percussionLevelReach);
        }
    }
    return s;
}

} // namespace qv
