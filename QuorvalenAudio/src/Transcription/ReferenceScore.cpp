#include "QuorvalenAudio/Transcription/ReferenceScore.h"

#include "QuorvalenModels/Text/Utf8.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace qv::ReferenceScore {

namespace {

constexpr std::size_t headBytes = 512;
constexpr std::size_t longHeadBytes = 8192;

std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > maximumBytes) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (file.gcount() != static_cast<std::streamsize>(bytes.size())
        || file.peek() != std::ifstream::traits_type::eof()) {
        return std::nullopt; // the file changed while it was read
    }
    return bytes;
}

// Looking for ASCII markers, a byte search finds what a search of the decoded text would:
// no multi-byte UTF-8 sequence and no replacement character holds an ASCII byte.
bool headContains(const std::vector<std::uint8_t>& bytes, std::size_t length, std::string_view marker)
{
    const std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min(length, bytes.size()));
    return head.find(marker) != std::string_view::npos;
}

// The text with every byte that starts no well-formed sequence read as U+FFFD.
std::string decodedText(const std::vector<std::uint8_t>& bytes)
{
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (isValidUtf8(raw)) {
        return std::string(raw);
    }
    std::string text;
    text.reserve(raw.size());
    for (std::size_t at = 0; at < raw.size();) {
        const Utf8CodePoint code = decodeUtf8Lossy(raw, at);
        appendUtf8(text, code.value);
        at += code.length;
    }
    return text;
}

} // namespace

std::optional<Reference> load(const std::filesystem::path& path)
{
    const auto bytes = readFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    std::string name = path.filename().string();
    if (headContains(*bytes, longHeadBytes, "<event>") && headContains(*bytes, longHeadBytes, "<onsetSec>")) {
        return readEventXML(*bytes, std::move(name));
    }
    if (headContains(*bytes, headBytes, "<score-partwise") || headContains(*bytes, headBytes, "<?xml")) {
        return readMusicXML(*bytes, std::move(name));
    }
    return readDelimitedText(decodedText(*bytes), std::move(name));
}

} // namespace qv::ReferenceScore
