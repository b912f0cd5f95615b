#include "QuorvalenModels/Score/ScoreJson.h"

#include "QuorvalenModels/Score/ScoreLimits.h"

#include "QuorvalenModels/Storage/DocumentJson.h"
#include "QuorvalenModels/Storage/DocumentJsonWriter.h"
#include "QuorvalenModels/Storage/JsonFields.h"
#include "QuorvalenModels/Storage/JsonValueBuilder.h"

#include <cmath>
#include <exception>

namespace qv {

namespace {

template <typename T> nlohmann::json arrayOf(const std::vector<T>& values)
{
    nlohmann::json array = nlohmann::json::array();
    for (const T& value : values) {
        array.push_back(toJson(value));
    }
    return array;
}

template <typename T, typename Read>
std::vector<T> readArray(const nlohmann::json& value, std::string_view key, Read read)
{
    std::vector<T> result;
    const auto& array = jsonfields::toArray(value, key);
    result.reserve(array.size());
    for (const auto& element : array) {
        result.push_back(read(element));
    }
    return result;
}

Timestamp requiredDate(const nlohmann::json& json, std::string_view key)
{
    const std::string text = jsonfields::requiredString(json, key);
    const auto date = parseIsoDate(text);
    if (!date) {
        throw JsonReadError("\"" + std::string(key) + "\" is not an ISO 8601 date");
    }
    return *date;
}

ScoreContent::Origin requiredOrigin(const nlohmann::json& json)
{
    const std::string origin = jsonfields::requiredString(json, "origin");
    if (origin == "played") {
        return ScoreContent::Origin::played;
    }
    if (origin == "written") {
        return ScoreContent::Origin::written;
    }
    throw JsonReadError("unknown origin \"" + origin + "\"");
}

// A reference pitch must be usable in frequency arithmetic; anything else reads as 440.
double usableReferenceA4(double stored)
{
    return std::isfinite(stored) && stored > 0 ? stored : 440.0;
}

template <typename T, typename Read>
T optionalValue(const nlohmann::json& json, std::string_view key, T fallback, Read read)
{
    const auto* stored = jsonfields::member(json, key);
    return stored ? read(*stored) : std::move(fallback);
}

// Sizes of the text of a note with a position and of the rest of a small score, so that the
// text of a score is mostly written without growing its buffer.
constexpr std::size_t typicalNoteText = 300;
constexpr std::size_t typicalOtherText = 4096;

// A score with a text that readers refuse is not written: it could not be opened again.
void checkTextsReadable(const Score& score)
{
    try {
        checkedText(score.title, "title", maximumNameBytes);
        checkedText(score.tuningID, "tuningID", maximumNameBytes);
        for (const std::string* credit :
             {&score.credits.artist, &score.credits.album, &score.credits.words, &score.credits.music}) {
            checkedText(*credit, "credits", maximumNameBytes);
        }
        for (const LyricLine& line : score.lyrics.lines()) {
            checkedText(line.text, "lyrics", maximumLyricLineBytes);
        }
    } catch (const JsonReadError& error) {
        throw JsonWriteError(error.what());
    }
}

} // namespace

std::string scoreDocumentText(const Score& score)
{
    checkTextsReadable(score);
    // Members in sorted key order; the notes, which make up nearly all of a score, go
    // straight to text and the other members through their own JSON values.
    DocumentJsonWriter writer;
    writer.reserve(typicalNoteText * score.notes.size() + typicalOtherText);
    const auto member = [&](std::string_view key, const auto& value) {
        writer.key(key);
        writer.value(value);
    };
    writer.beginObject();
    member("created", nlohmann::json(formatIsoDate(score.created)));
    if (!score.credits.isEmpty()) {
        member("credits", toJson(score.credits));
    }
    if (!score.drums.empty()) {
        member("drums", arrayOf(score.drums));
    }
    member("formatVersion", score.formatVersion);
    member("grid", toJson(score.grid));
    member("id", score.id());
    member("keySignature", toJson(score.keySignature));
    member("lyrics", toJson(score.lyrics));
    // Always written, even empty: its presence tells a document of this form from an older
    // one whose repeats lived in its sections.
    member("marks", toJson(score.marks));
    member("modified", nlohmann::json(formatIsoDate(score.modified)));
    writer.key("notes");
    writer.beginArray();
    for (const TranscribedNote& note : score.notes) {
        write(writer, note);
    }
    writer.endArray();
    member("origin", nlohmann::json(rawValue(score.origin)));
    member("referenceA4", score.referenceA4);
    member("scales", nlohmann::json(score.scales));
    if (!score.sections.sections().empty()) {
        member("sections", toJson(score.sections));
    }
    if (!score.signatureChanges.empty()) {
        member("signatureChanges", arrayOf(score.signatureChanges));
    }
    member("tempo", toJson(score.tempo));
    member("title", nlohmann::json(score.title));
    member("tuningID", nlohmann::json(score.tuningID));
    writer.endObject();
    return writer.take();
}

nlohmann::json toJson(const Score& score)
{
    return parseDocumentJson(scoreDocumentText(score));
}

namespace {

// Reads the score object; `notes`, when given, holds the notes already read from its
// "notes" array.
Score readScore(const nlohmann::json& value, std::vector<TranscribedNote>* notes)
{
    using namespace jsonfields;
    const auto& json = object(value, "score");
    const Uuid id = requiredUuid(json, "id");
    ScoreContent c;
    c.title = checkedText(requiredString(json, "title"), "title", maximumNameBytes);
    c.credits = optionalValue(json, "credits", ScoreCredits(), scoreCreditsFromJson);
    c.tuningID = checkedText(requiredString(json, "tuningID"), "tuningID", maximumNameBytes);
    c.tempo = tempoFromJson(required(json, "tempo"));
    if (const auto* changes = member(json, "signatureChanges")) {
        c.signatureChanges =
            readArray<SignatureChange>(*changes, "signatureChanges", signatureChangeFromJson);
    }
    c.keySignature = optionalValue(json, "keySignature", KeySignature::cMajor(), keySignatureFromJson);
    c.referenceA4 = usableReferenceA4(requiredDouble(json, "referenceA4"));
    c.scales = optionalValue(json, "scales", ScalePalette(), [](const nlohmann::json& palette) {
        object(palette, "scales");
        try {
            return palette.get<ScalePalette>();
        } catch (const nlohmann::json::exception& error) {
            throw JsonReadError(error.what());
        }
    });
    c.grid = optionalValue(json, "grid", HarmonicGrid(), harmonicGridFromJson);
    c.lyrics = optionalValue(json, "lyrics", Lyrics(), lyricsFromJson);
    c.sections = optionalValue(json, "sections", ScoreSections(), scoreSectionsFromJson);
    c.marks = optionalValue(json, "marks", ScoreMarks(), scoreMarksFromJson);
    c.writtenBeforeMarks = member(json, "marks") == nullptr;
    c.origin = requiredOrigin(json);
    const auto& notesValue = required(json, "notes");
    c.notes =
        notes ? std::move(*notes) : readArray<TranscribedNote>(notesValue, "notes", transcribedNoteFromJson);
    if (const auto* drums = member(json, "drums")) {
        c.drums = readArray<GrooveHit>(*drums, "drums", grooveHitFromJson);
    }
    c.created = requiredDate(json, "created");
    c.modified = requiredDate(json, "modified");
    c.formatVersion = requiredInt(json, "formatVersion");
    return Score(id, std::move(c));
}

// Document text as the parser meets it: the notes are read one by one as they come, every
// other member is built as a JSON value and read as scoreFromJson reads it.
class ScoreEvents : public DocumentJsonEvents {
public:
    Score finish()
    {
        if (!isObject_) {
            return readScore(whole_, nullptr); // fails as that value does
        }
        if (notesRead_ && notesError_) {
            std::rethrow_exception(notesError_);
        }
        return readScore(members_, notesRead_ ? &notes_ : nullptr);
    }

    void scalar(nlohmann::json&& value) override
    {
        if (capturing_) {
            if (builder_.scalar(std::move(value))) {
                deliver(builder_.take());
            }
            return;
        }
        deliver(std::move(value));
    }

    void startObject() override
    {
        if (!capturing_ && place_ == Place::start) {
            isObject_ = true;
            place_ = Place::score;
        } else if (!capturing_ && place_ == Place::notes) {
            place_ = Place::note;
        } else {
            capture();
            builder_.startObject();
        }
    }

    void key(std::string&& name) override
    {
        if (capturing_) {
            builder_.key(std::move(name));
        } else {
            key_ = std::move(name);
        }
    }

    void endObject() override
    {
        if (capturing_) {
            if (builder_.endObject()) {
                deliver(builder_.take());
            }
        } else if (place_ == Place::note) {
            addNote([&] { return note_.finish(); });
            place_ = Place::notes;
        } else {
            place_ = Place::done;
        }
    }

    void startArray() override
    {
        if (!capturing_ && place_ == Place::score && key_ == "notes") {
            // A repeated "notes" keeps its last value, as for every other key.
            members_["notes"] = nlohmann::json::array();
            startNotes(true);
            place_ = Place::notes;
        } else {
            capture();
            builder_.startArray();
        }
    }

    void endArray() override
    {
        if (capturing_) {
            if (builder_.endArray()) {
                deliver(builder_.take());
            }
        } else {
            place_ = Place::score;
        }
    }

private:
    enum class Place { start, score, notes, note, done };

    void capture() { capturing_ = true; }

    void startNotes(bool isArray)
    {
        notes_.clear();
        notesRead_ = isArray;
        notesError_ = nullptr;
    }

    // A note that cannot be read fails the document only if no later "notes" replaces the
    // array that holds it.
    template <typename Read> void addNote(Read read)
    {
        try {
            TranscribedNote note = read();
            if (!notesError_) {
                notes_.push_back(std::move(note));
            }
        } catch (...) {
            if (!notesError_) {
                notesError_ = std::current_exception();
            }
        }
    }

    // A whole value at the current place.
    void deliver(nlohmann::json&& value)
    {
        capturing_ = false;
        switch (place_) {
        case Place::start:
            whole_ = std::move(value);
            place_ = Place::done;
            break;
        case Place::score:
            if (key_ == "notes") {
                startNotes(false);
            }
            members_[key_] = std::move(value);
            break;
        case Place::notes:
            addNote([&] { return transcribedNoteFromJson(value); }); // not an object: fails as such
            break;
        case Place::note:
            note_.member(key_, std::move(value));
            break;
        case Place::done:
            break;
        }
    }

    Place place_ = Place::start;
    bool isObject_ = false;
    bool capturing_ = false;
    JsonValueBuilder builder_;
    std::string key_;
    nlohmann::json whole_;
    nlohmann::json members_ = nlohmann::json::object();
    std::vector<TranscribedNote> notes_;
    bool notesRead_ = false;
    std::exception_ptr notesError_;
    TranscribedNoteReader note_;
};

} // namespace

Score scoreFromJson(const nlohmann::json& value)
{
    return readScore(value, nullptr);
}

Score readScoreDocument(std::string_view text)
{
    ScoreEvents events;
    readDocumentJson(text, events);
    return events.finish();
}

} // namespace qv
