/*
 * Finds song links in a text and turns a link into songs. findLinks cuts the raw links out, and
 * songs takes one of them, undoes the entities, then the percent escapes, splits the result at
 * "===" and hands the pieces to readSong. Pieces that are no song are skipped, so one bad song
 * does not cost the others.
 */
#include "QuorvalenBacking/IReal/IRealLinks.h"

#include "Utf8.h"

#include "QuorvalenModels/Text/Utf8.h"

#include <charconv>

namespace qv::ireal {

namespace {

constexpr std::string_view linkScheme = "irealb://";

std::optional<std::string> referenced(std::string_view name)
{
    if (name == "amp") {
        return "&";
    }
    if (name == "quot") {
        return "\"";
    }
    if (name == "apos") {
        return "'";
    }
    if (name == "lt") {
        return "<";
    }
    if (name == "gt") {
        return ">";
    }
    if (!name.starts_with('#')) {
        return std::nullopt;
    }
    name.remove_prefix(1);
    int base = 10;
    if (name.starts_with('x') || name.starts_with('X')) {
        name.remove_prefix(1);
        base = 16;
    }
    std::uint32_t code = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), code, base);
    // The number must fill the whole name, so "#12a" is refused, as are values past the last code
    // point and the surrogates, which have no UTF-8 form. A number too large for 32 bits comes
    // back as an error.
    if (name.empty() || error != std::errc{} || end != name.data() + name.size() || code >= 0x110000
        || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    return utf8Encoded(static_cast<char32_t>(code));
}

// The pieces are views into the text, which must outlive them. There is at least one piece, even
// for an empty text.
std::vector<std::string_view> splitAll(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t found = text.find(separator); found != std::string_view::npos;
         found = text.find(separator, start)) {
        pieces.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

} // namespace

std::vector<std::string> findLinks(std::string_view text)
{
    // A link in an attribute ends at the quote that opened it: titles such as "'S Wonderful"
    // hold unescaped apostrophes inside a double-quoted link. Elsewhere white space, a double
    // quote or a tag ends it; a carriage return too, so that links in files with CRLF line ends
    // are found.
    std::vector<std::string> links;
    std::size_t start = text.find(linkScheme);
    while (start != std::string_view::npos) {
        // A link at the very start of the text has no character before it and counts as unquoted.
        const char before = start > 0 ? text[start - 1] : '\0';
        const bool quoted = before == '"' || before == '\'';
        const std::string ends = quoted ? std::string{before, '<', '\n', '\r'} : std::string("\"< \t\n\r");
        const std::size_t end = std::min(text.find_first_of(ends, start), text.size());
        links.emplace_back(text.substr(start, end - start));
        // The search goes on from the end of this link, so a second scheme inside it does not
        // start another link.
        start = text.find(linkScheme, end);
    }
    return links;
}

std::string decodeEntities(std::string_view text)
{
    if (text.find('&') == std::string_view::npos) {
        return std::string(text);
    }
    std::string decoded;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t amp = std::min(text.find('&', at), text.size());
        decoded.append(text.substr(at, amp - at));
        if (amp == text.size()) {
            break;
        }
        // The ten characters include the "&", which leaves room for "&#x1F600;" and keeps a bare
        // "&" from pairing with a distant semicolon.
        const std::size_t semicolon = text.substr(amp, 10).find(';');
        const auto replacement = semicolon == std::string_view::npos
                                     ? std::nullopt
                                     : referenced(text.substr(amp + 1, semicolon - 1));
        if (replacement) {
            decoded += *replacement;
            // Reading resumes behind the semicolon, so the text is decoded once: "&amp;lt;"
            // becomes "&lt;" and not "<".
            at = amp + semicolon + 1;
        } else {
            decoded += '&';
            // Just the "&" is consumed, so a reference that follows closely is still found:
            // "&a&amp;" becomes "&a&".
            at = amp + 1;
        }
    }
    return decoded;
}

std::optional<std::string> percentDecoded(std::string_view text)
{
    std::string decoded;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            decoded += text[at];
            continue;
        }
        // A "%" that starts no escape is kept as written, as a browser does: one stray sign
        // must not leave the escapes of every other song of the link undecoded.
        unsigned value = 0;
        const char* digits = text.data() + at + 1;
        // The length test stands first, so the two digits are read only when both lie inside the
        // text. Both must be hexadecimal: "%3D" becomes "=", while "%3G" stays.
        if (at + 2 >= text.size() || std::from_chars(digits, digits + 2, value, 16).ptr != digits + 2) {
            decoded += '%';
            continue;
        }
        decoded += static_cast<char>(value);
        at += 2;
    }
    // Checked on the whole result, because one character may span several escapes, as in "%C3%A9".
    if (!isValidUtf8(decoded)) {
        return std::nullopt;
    }
    return decoded;
}

std::vector<Song> songs(std::string_view link, std::size_t limit)
{
    if (link.starts_with(linkScheme)) {
        link.remove_prefix(linkScheme.size());
        if (link.starts_with("irealbook://")) {
            link.remove_prefix(std::string_view("irealbook://").size());
        }
    }
    const std::string references = decodeEntities(link);
    // When the decoded bytes are not UTF-8, the text goes on with its escapes in place. Splitting
    // comes after decoding, so separators written "%3D%3D%3D" count too.
    const std::string text = percentDecoded(references).value_or(references);
    std::vector<std::string_view> pieces = splitAll(text, "===");
    // With a separator present, what follows the last one is not read as a song. A link without
    // any keeps its single piece.
    if (pieces.size() > 1) {
        pieces.pop_back();
    }
    std::vector<Song> read;
    for (const std::string_view piece : pieces) {
        // The limit counts songs read, not pieces tried; a limit of 0 gives none.
        if (read.size() >= limit) {
            break;
        }
        if (auto song = readSong(piece)) {
            read.push_back(*std::move(song));
        }
    }
    return read;
}

} // namespace qv::ireal
