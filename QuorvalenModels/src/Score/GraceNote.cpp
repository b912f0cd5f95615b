/*
 * Builds grace notes, limits how long they sound and stores them as JSON. Optional fields are
 * written only when they differ from their defaults, and the reader fills the same defaults back
 * in.
 */
#include "QuorvalenModels/Score/GraceNote.h"
#include "QuorvalenModels/Score/ScoreLimits.h"

#include "QuorvalenModels/Storage/JsonFields.h"

#include <algorithm>

namespace qv {

// A shiftSlide link becomes a plain slide here, and so also when read from JSON, which uses this
// constructor.
GraceNote::GraceNote(std::int64_t midiNote, std::optional<TabPosition> position, NoteLink link, bool isMuted)
    : midiNote_(midiNote), position_(position), link_(link == NoteLink::shiftSlide ? NoteLink::slide : link),
      isMuted_(isMuted)
{
}

double GraceNote::playedDuration(double secondsPerBeat)
{
    // A beat of 0.5 seconds gives 0.0625; beats longer than 0.8 seconds hit the 0.1 cap.
    return std::min(0.1, secondsPerBeat * 0.125);
}

nlohmann::json toJson(const GraceNote& grace)
{
    nlohmann::json json{{"midiNote", grace.midiNote()}};
    if (grace.position()) {
        json["position"] = toJson(*grace.position());
    }
    if (grace.link() != NoteLink::none) {
        json["link"] = toJson(grace.link());
    }
    if (grace.isMuted()) {
        json["isMuted"] = true;
    }
    return json;
}

GraceNote graceNoteFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "grace");
    std::optional<TabPosition> position;
    if (const auto* stored = member(json, "position")) {
        position = tabPositionFromJson(*stored);
    }
    const auto* link = member(json, "link");
    return {boundedNoteNumber(requiredInt(json, "midiNote")), position,
            link ? noteLinkFromJson(*link) : NoteLink::none, optionalBool(json, "isMuted").value_or(false)};
}

} // namespace qv
