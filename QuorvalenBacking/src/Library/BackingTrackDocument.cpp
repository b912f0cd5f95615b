#include "QuorvalenBacking/Library/BackingTrackDocument.h"

#include <QuorvalenModels/Score/ScoreJson.h>
#include <QuorvalenModels/Storage/DocumentJson.h>
#include <QuorvalenModels/Storage/JsonFields.h>
#include <QuorvalenModels/Storage/JsonValueBuilder.h>

#include <vector>

namespace qv {

namespace json = jsonfields;

namespace {

/// Builds the document's value while counting the entries of every "bars" array: a document
/// of a hundred thousand bars is refused where its bars pass what a chart may hold, before the
/// rest of it is read and built, rather than after seconds of building a chart that the song
/// reader refuses anyway.
class BoundedBars : public DocumentJsonEvents {
public:
    struct TooManyBars : std::exception {};

    void scalar(nlohmann::json&& value) override
    {
        entry();
        builder.scalar(std::move(value));
    }
    void startObject() override
    {
        entry();
        open_.push_back({false, 0});
        builder.startObject();
    }
    void key(std::string&& name) override
    {
        barsNext_ = name == "bars";
        builder.key(std::move(name));
    }
    void endObject() override
    {
        open_.pop_back();
        builder.endObject();
    }
    void startArray() override
    {
        const bool isBars = barsNext_;
        entry();
        open_.push_back({isBars, 0});
        builder.startArray();
    }
    void endArray() override
    {
        open_.pop_back();
        builder.endArray();
    }

    JsonValueBuilder builder;

private:
    struct Container {
        bool isBars;
        std::size_t entries;
    };

    /// A value starts: one more bar when it is an entry of a "bars" array.
    void entry()
    {
        // Only the value right after the key is that key's value.
        barsNext_ = false;
        if (!open_.empty() && open_.back().isBars && ++open_.back().entries > ChordChart::maximumBars) {
            throw TooManyBars();
        }
    }

    std::vector<Container> open_;
    bool barsNext_ = false;
};

/// The document's JSON object, or none when the data is no framed or plain JSON object or
/// holds more bars than a chart may.
std::optional<nlohmann::json> documentObject(const Bytes& data)
{
    try {
        BoundedBars events;
        const Bytes text = QuorvalenFileCodec::decode(data);
        readDocumentJson(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), events);
        auto value = events.builder.take();
        if (value.is_object()) {
            return value;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

bool isBackingTrackKind(const nlohmann::json& object)
{
    const auto found = object.find("kind");
    return found != object.end() && found->is_string()
           && found->get_ref<const std::string&>() == BackingTrackDocument::kind;
}

} // namespace

const char* BackingTrackDocument::ReadFailure::what() const noexcept
{
    return error == ReadError::tooNew ? "written by a newer version" : "no readable backing-track document";
}

Bytes BackingTrackDocument::encode(const BackingSong& song, const std::optional<Score>& bassLine)
{
    nlohmann::json object{
        {"kind", std::string(kind)},
        {"formatVersion", currentFormatVersion},
        {"song", toJson(song)},
    };
    if (bassLine) {
        object["bassLine"] = toJson(*bassLine);
    }
    const std::string text = writeDocumentJson(object);
    return QuorvalenFileCodec::encode(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

BackingTrackDocument BackingTrackDocument::read(const Bytes& data)
{
    const auto object = documentObject(data);
    if (!object || !isBackingTrackKind(*object)) {
        throw ReadFailure(ReadError::unreadable);
    }
    // The versions are looked at before anything else is decoded: a newer program may have
    // changed the song's shape, and its user must hear "too new", not "unreadable".
    const auto song = object->find("song");
    if (json::isNewerVersion(*object, currentFormatVersion)
        || (song != object->end() && song->is_object()
            && json::isNewerVersion(*song, BackingSong::currentFormatVersion))) {
        throw ReadFailure(ReadError::tooNew);
    }
    try {
        BackingTrackDocument document;
        json::requiredInt(*object, "formatVersion");
        document.song = backingSongFromJson(json::required(*object, "song"), &document.adjusted).normalized();
        if (const auto* bassLine = json::member(*object, "bassLine")) {
            document.bassLine = scoreFromJson(*bassLine);
        }
        return document;
    } catch (const std::exception&) {
        throw ReadFailure(ReadError::unreadable);
    }
}

bool BackingTrackDocument::isBackingFile(const Bytes& data)
{
    const auto object = documentObject(data);
    return object && isBackingTrackKind(*object);
}

} // namespace qv
