/*
 * Turns notes into JSON text and back. Writing sends the members straight to a DocumentJsonWriter
 * in key order and leaves out optional parts that are empty or plain. Reading collects members by
 * name, in whatever order they come, and builds the note once they are all in. Both the value form
 * of writing and the value form of reading go through these same paths, so the format is laid down
 * once.
 */
#include "QuorvalenModels/Score/ScoreLimits.h"
#include "QuorvalenModels/Score/TranscribedNote.h"
#include "QuorvalenModels/Storage/DocumentJson.h"
#include "QuorvalenModels/Storage/DocumentJsonWriter.h"
#include "QuorvalenModels/Storage/JsonFields.h"

#include <array>

namespace qv {

namespace {

// The note's keys in sorted order, which is also the order they are written in.
namespace key {
// The values index both keyNames and Members::values, and count gives their size. A new key needs
// the same place in this list and in keyNames, or members are written and read under the wrong
// name.
enum Key : std::size_t {
    articulation,
    bend,
    cents,
    confidence,
    duration,
    dynamic,
    grace,
    id,
    isMuted,
    isRest,
    link,
    midiNote,
    onset,
    position,
    techniques,
    tuplet,
    velocity,
    count
};
} // namespace key
using Key = key::Key;

constexpr std::array<std::string_view, key::count> keyNames{
    "articulation", "bend",     "cents",      "confidence", "duration", "dynamic",
    "grace",        "id",       "isMuted",    "isRest",     "link",     "midiNote",
    "onset",        "position", "techniques", "tuplet",     "velocity"};

} // namespace

// Several thousand notes are written per score, so they go straight to text.
void write(DocumentJsonWriter& writer, const TranscribedNote& note)
{
    // The writer does not sort, so the calls below must stay in key order for the output to be
    // sorted.
    const auto member = [&](Key which, const auto& value) {
        writer.key(keyNames[which]);
        writer.value(value);
    };
    writer.beginObject();
    // A part left out here is left untouched by finish(), which keeps the value that Fields starts
    // with. The same holds for the link and the techniques.
    if (!note.articulation().isPlain()) {
        member(key::articulation, toJson(note.articulation()));
    }
    if (note.bend()) {
        member(key::bend, toJson(*note.bend()));
    }
    member(key::cents, note.cents());
    member(key::confidence, jsonfields::jsonFloat(note.confidence()));
    member(key::duration, note.duration());
    if (note.dynamic()) {
        member(key::dynamic, toJson(*note.dynamic()));
    }
    if (note.grace()) {
        member(key::grace, toJson(*note.grace()));
    }
    member(key::id, note.id());
    member(key::isMuted, note.isMuted());
    // Written just for rests; finish() takes a missing isRest as false.
    if (note.isRest()) {
        member(key::isRest, true);
    }
    if (note.link() != NoteLink::none) {
        member(key::link, toJson(note.link()));
    }
    member(key::midiNote, note.midiNote());
    member(key::onset, note.onset());
    if (note.position()) {
        member(key::position, toJson(*note.position()));
    }
    if (!note.techniques().isEmpty()) {
        member(key::techniques, toJson(note.techniques()));
    }
    if (note.tuplet()) {
        member(key::tuplet, toJson(*note.tuplet()));
    }
    member(key::velocity, jsonfields::jsonFloat(note.velocity()));
    writer.endObject();
}

nlohmann::json toJson(const TranscribedNote& note)
{
    // Goes by way of the text, so the value has exactly the members that write() puts out. That
    // costs a parse for each note, which is why write() is the one for whole scores.
    DocumentJsonWriter writer;
    write(writer, note);
    return parseDocumentJson(writer.take());
}

struct TranscribedNoteReader::Members {
    // These start as null, so a key that never came and a key given as null look the same to
    // find().
    std::array<nlohmann::json, key::count> values;

    // The member, or null when it is missing or holds null.
    const nlohmann::json* find(Key key) const { return values[key].is_null() ? nullptr : &values[key]; }
    const nlohmann::json& required(Key key) const { return jsonfields::present(find(key), keyNames[key]); }
};

TranscribedNoteReader::TranscribedNoteReader() : members_(std::make_unique<Members>()) {}

// Defined here because destroying the unique_ptr needs the full Members type, which this file
// alone completes.
TranscribedNoteReader::~TranscribedNoteReader() = default;

void TranscribedNoteReader::member(std::string_view key, nlohmann::json&& value)
{
    // An unknown key matches nothing and is dropped without an error. A key given twice keeps the
    // later value, so a later null unsets an earlier one.
    for (std::size_t i = 0; i < key::count; ++i) {
        if (keyNames[i] == key) {
            members_->values[i] = std::move(value);
            return;
        }
    }
}

TranscribedNote TranscribedNoteReader::finish()
{
    using namespace jsonfields;
    // Taken out first, so that the reader starts empty again even when reading fails.
    Members m;
    m.values.swap(members_->values);
    const auto optional = [&](Key key, auto read) {
        const nlohmann::json* value = m.find(key);
        return value ? std::optional(read(*value)) : std::nullopt;
    };
    TranscribedNote::Fields f;
    // These seven members go through required(), so a missing one reaches present() as a null
    // pointer, along with its key name.
    f.id = toUuid(m.required(key::id), "id");
    f.midiNote = boundedNoteNumber(toInt(m.required(key::midiNote), "midiNote"));
    f.cents = toInt(m.required(key::cents), "cents");
    f.onset = toDouble(m.required(key::onset), "onset");
    f.duration = toDouble(m.required(key::duration), "duration");
    f.velocity = toSingle(m.required(key::velocity), "velocity");
    f.confidence = toSingle(m.required(key::confidence), "confidence");
    // The first half guards the second: toBool runs just when the member is there, and a missing
    // flag reads as false.
    f.isMuted = m.find(key::isMuted) && toBool(*m.find(key::isMuted), "isMuted");
    f.position = optional(key::position, tabPositionFromJson);
    f.tuplet = optional(key::tuplet, tupletFromJson);
    f.isRest = m.find(key::isRest) && toBool(*m.find(key::isRest), "isRest");
    if (const auto* value = m.find(key::articulation)) {
        f.articulation = articulationFromJson(*value);
    }
    if (const auto* value = m.find(key::link)) {
        f.link = noteLinkFromJson(*value);
    }
    if (const auto* value = m.find(key::techniques)) {
        f.techniques = playingTechniquesFromJson(*value);
    }
    f.dynamic = optional(key::dynamic, dynamicFromJson);
    f.bend = optional(key::bend, bendFromJson);
    f.grace = optional(key::grace, graceNoteFromJson);
    // The constructor applies the rule for rests to what was read, so a document with both isRest
    // true and a bend gives a rest without the bend.
    return TranscribedNote(std::move(f));
}

TranscribedNote transcribedNoteFromJson(const nlohmann::json& value)
{
    TranscribedNoteReader reader;
    for (const auto& [key, member] : jsonfields::object(value, "note").items()) {
        // The value is const, so each member is copied to give the reader something it can move
        // from.
        reader.member(key, nlohmann::json(member));
    }
    return reader.finish();
}

} // namespace qv
