/*
 * Converts between JSON text and values. Reading runs one parser that reports events, which a
 * caller can take directly or have gathered into a whole value.
 */
#include "QuorvalenModels/Storage/DocumentJson.h"

#include "QuorvalenModels/Storage/DocumentJsonWriter.h"
#include "QuorvalenModels/Storage/JsonValueBuilder.h"

#include "JsonTextParser.h"

namespace qv {

namespace {

// Hands each event to a builder, so whole values are read by the same parser and under the same
// depth limit as streamed ones.
class WholeValue : public DocumentJsonEvents {
public:
    void scalar(nlohmann::json&& value) override { builder.scalar(std::move(value)); }
    void startObject() override { builder.startObject(); }
    void key(std::string&& name) override { builder.key(std::move(name)); }
    void endObject() override { builder.endObject(); }
    void startArray() override { builder.startArray(); }
    void endArray() override { builder.endArray(); }

    JsonValueBuilder builder;
};

} // namespace

std::string writeDocumentJson(const nlohmann::json& value)
{
    // nlohmann::json keeps object keys in a std::map, so they come out sorted.
    DocumentJsonWriter writer;
    writer.value(value);
    return writer.take();
}

void readDocumentJson(std::string_view text, DocumentJsonEvents& events, int maximumDepth)
{
    JsonTextParser(text, events, maximumDepth).run();
}

nlohmann::json parseDocumentJson(std::string_view text, int maximumDepth)
{
    WholeValue whole;
    readDocumentJson(text, whole, maximumDepth);
    // Reached just when the parser has finished; if it throws, the partly built value is dropped.
    return whole.builder.take();
}

nlohmann::json parseDocumentJson(const std::vector<std::uint8_t>& bytes, int maximumDepth)
{
    // The bytes are viewed in place, not copied, so they must outlive the call, which they do as
    // the caller's argument.
    return parseDocumentJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                             maximumDepth);
}

} // namespace qv
