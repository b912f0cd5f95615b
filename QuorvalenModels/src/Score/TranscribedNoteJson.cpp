#include "QuorvalenModels/Score/ScoreLimits.h"
#include "QuorvalenModels/Score/TranscribedNote.h"
#include "QuorvalenModels/Storage/JsonFields.h"

namespace qv {

nlohmann::json toJson(const TranscribedNote& note)
{
    // Members are set one by one: nested initializer lists copy every value, which costs
    // more than everything else when thousands of notes are written.
    nlohmann::json json(nlohmann::json::value_t::object);
    json["id"] = note.id().toString();
    json["midiNote"] = note.midiNote();
    json["cents"] = note.cents();
    json["onset"] = note.onset();
    json["duration"] = note.duration();
    json["velocity"] = jsonfields::jsonFloat(note.velocity());
    json["confidence"] = jsonfields::jsonFloat(note.confidence());
    json["isMuted"] = note.isMuted();
    if (note.position()) {
        json["position"] = toJson(*note.position());
    }
    if (note.tuplet()) {
        json["tuplet"] = toJson(*note.tuplet());
    }
    if (note.isRest()) {
        json["isRest"] = true;
    }
    if (!note.articulation().isPlain()) {
        json["articulation"] = toJson(note.articulation());
    }
    if (note.link() != NoteLink::none) {
        json["link"] = toJson(note.link());
    }
    if (!note.techniques().isEmpty()) {
        json["techniques"] = toJson(note.techniques());
    }
    if (note.dynamic()) {
        json["dynamic"] = toJson(*note.dynamic());
    }
    if (note.bend()) {
        json["bend"] = toJson(*note.bend());
    }
    if (note.grace()) {
        json["grace"] = toJson(*note.grace());
    }
    return json;
}

TranscribedNote transcribedNoteFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "note");
    TranscribedNote::Fields f;
    f.id = requiredUuid(json, "id");
    f.midiNote = boundedNoteNumber(requiredInt(json, "midiNote"));
    f.cents = requiredInt(json, "cents");
    f.onset = requiredDouble(json, "onset");
    f.duration = requiredDouble(json, "duration");
    f.velocity = requiredSingle(json, "velocity");
    f.confidence = requiredSingle(json, "confidence");
    f.isMuted = optionalBool(json, "isMuted").value_or(false);
    if (const auto* position = member(json, "position")) {
        f.position = tabPositionFromJson(*position);
    }
    if (const auto* tuplet = member(json, "tuplet")) {
        f.tuplet = tupletFromJson(*tuplet);
    }
    f.isRest = optionalBool(json, "isRest").value_or(false);
    if (const auto* articulation = member(json, "articulation")) {
        f.articulation = articulationFromJson(*articulation);
    }
    if (const auto* link = member(json, "link")) {
        f.link = noteLinkFromJson(*link);
    }
    if (const auto* techniques = member(json, "techniques")) {
        f.techniques = playingTechniquesFromJson(*techniques);
    }
    if (const auto* dynamic = member(json, "dynamic")) {
        f.dynamic = dynamicFromJson(*dynamic);
    }
    if (const auto* bend = member(json, "bend")) {
        f.bend = bendFromJson(*bend);
    }
    if (const auto* grace = member(json, "grace")) {
        f.grace = graceNoteFromJson(*grace);
    }
    return TranscribedNote(std::move(f));
}

} // namespace qv
