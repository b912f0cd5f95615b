/*
 * Builds indented JSON in a single string. A stack with an entry for each open bracket records
 * whether it is an array and whether it has members yet, and commas, line breaks and indents
 * follow from it. Inside an object, callers give a key before each value; take() hands over the
 * text at the end.
 */
#include "QuorvalenModels/Storage/DocumentJsonWriter.h"

#include "QuorvalenModels/Storage/DocumentJson.h"

#include <array>
#include <charconv>
#include <cmath>

namespace qv {

namespace {

constexpr unsigned indentStep = 2;

void checkFinite(const nlohmann::json& value)
{
    // The serializer would write NaN or infinity as null without complaint, so the whole tree is
    // searched first.
    if (value.is_number_float() && !std::isfinite(value.get<double>())) {
        throw JsonWriteError("a number that is not finite cannot be written");
    }
    if (value.is_structured()) {
        for (const auto& element : value) {
            checkFinite(element);
        }
    }
}

} // namespace

// The serializer appends to text_ directly, so raw writes and serialized values interleave.
DocumentJsonWriter::DocumentJsonWriter()
    : serializer_(nlohmann::detail::output_adapter<char>(text_), ' ', nlohmann::json::error_handler_t::strict)
{
}

DocumentJsonWriter::~DocumentJsonWriter() = default;

void DocumentJsonWriter::indent(std::size_t depth)
{
    text_.append(depth * indentStep, ' ');
}

// Array elements start their own line here; object members did so in key().
void DocumentJsonWriter::beginValue()
{
    if (open_.empty() || !open_.back().isArray) {
        return;
    }
    text_ += open_.back().hasMembers ? ",\n" : "\n";
    open_.back().hasMembers = true;
    indent(open_.size());
}

void DocumentJsonWriter::beginObject()
{
    beginValue();
    text_ += '{';
    open_.push_back({false, false});
}

void DocumentJsonWriter::close(char bracket)
{
    // The entry is popped before indenting, so the bracket lines up with the line that opened it.
    // An empty container closes on the same line, as {} or []. Something must be open.
    const bool hasMembers = open_.back().hasMembers;
    open_.pop_back();
    if (hasMembers) {
        text_ += '\n';
        indent(open_.size());
    }
    text_ += bracket;
}

void DocumentJsonWriter::endObject()
{
    close('}');
}

void DocumentJsonWriter::beginArray()
{
    beginValue();
    text_ += '[';
    open_.push_back({true, false});
}

void DocumentJsonWriter::endArray()
{
    close(']');
}

void DocumentJsonWriter::key(std::string_view name)
{
    // The name goes in unescaped, so it must be free of quotes, backslashes and control
    // characters.
    text_ += open_.back().hasMembers ? ",\n" : "\n";
    open_.back().hasMembers = true;
    indent(open_.size());
    text_ += '"';
    text_ += name;
    text_ += "\": ";
}

void DocumentJsonWriter::value(std::int64_t number)
{
    beginValue();
    // The longest 64-bit number, with its sign, takes 20 characters, so the conversion cannot run
    // out of room.
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    text_.append(digits.data(), end);
}

void DocumentJsonWriter::value(double number)
{
    // Checked ahead of beginValue(), so a refused number leaves no stray comma or line break.
    if (!std::isfinite(number)) {
        throw JsonWriteError("a number that is not finite cannot be written");
    }
    beginValue();
    // The same shortest form as whole values get from the serializer.
    std::array<char, 64> digits{};
    // Whole numbers keep a fraction here, 1 becoming 1.0, so they read back as floating point. The
    // result is not null-terminated, hence the end pointer.
    char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), number);
    text_.append(digits.data(), end);
}

void DocumentJsonWriter::value(bool flag)
{
    beginValue();
    text_ += flag ? "true" : "false";
}

void DocumentJsonWriter::value(const Uuid& id)
{
    beginValue();
    text_ += '"';
    id.appendTo(text_);
    text_ += '"';
}

void DocumentJsonWriter::value(const nlohmann::json& value)
{
    checkFinite(value);
    beginValue();
    try {
        // The last argument is the indent already reached: two open brackets give 4 spaces, so
        // nested lines align with the rest.
        serializer_.dump(value, true, false, indentStep, static_cast<unsigned>(open_.size() * indentStep));
    } catch (const nlohmann::json::type_error& error) {
        throw JsonWriteError(error.what()); // text that is not UTF-8
    }
}

void DocumentJsonWriter::reserve(std::size_t size)
{
    text_.reserve(size);
}

std::string DocumentJsonWriter::take()
{
    // Clearing the stack along with the text lets the writer start afresh.
    open_.clear();
    return std::exchange(text_, {});
}

} // namespace qv
