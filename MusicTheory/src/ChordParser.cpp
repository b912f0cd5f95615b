/*
 * Turns chord text such as "B♭m7/D♭" into a Chord, or into nothing when some part cannot be read.
 * Chord::parse drives the steps in a fixed order: normalized gives "Bbm7/Db", splitBass separates
 * "Bbm7" from "Db", parseRoot takes B♭ and leaves "m7", and parseSuffix consumes that rest token
 * by token. Each matched token applies its action to one SymbolBuilder, so the order of tokens
 * decides which value of a field stays. The later steps know only ASCII accidentals and therefore
 * depend on normalized having run.
 */
#include "MusicTheory/ChordParser.h"

#include "MusicTheory/Chord.h"

#include <array>

namespace qv::ChordParser {

namespace {

// The white space and line breaks trimmed around a chord name: ASCII ones and the Unicode
// separators that editors and pasted texts bring along.
constexpr std::array<std::string_view, 25> whiteSpace{
    " ",      "\t",     "\n",     "\v",     "\f",     "\r",     "\u0085", "\u00A0", "\u1680",
    "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
    "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};

std::string_view trimmed(std::string_view text)
{
    // Removing one separator can expose another that stands earlier in the list, so the passes
    // repeat until one removes nothing. Whole UTF-8 sequences are compared, so no character is cut
    // in half.
    bool changed = true;
    while (changed && !text.empty()) {
        changed = false;
        for (const auto space : whiteSpace) {
            if (text.starts_with(space)) {
                text.remove_prefix(space.size());
                changed = true;
            }
            if (text.ends_with(space)) {
                text.remove_suffix(space.size());
                changed = true;
            }
        }
    }
    return text;
}

constexpr std::string_view flatSign = "♭";
constexpr std::string_view sharpSign = "♯";
constexpr std::string_view doubleSharpSign = "𝄪";

// The accidental written in ASCII at the start of `text`, and its length.
std::pair<Accidental, std::size_t> leadingAccidental(std::string_view text)
{
    // Doubles are tested before singles; otherwise "bb" would read as one flat and leave a "b" for
    // the suffix.
    if (text.starts_with("bb")) {
        return {Accidental::doubleFlat, 2};
    }
    if (text.starts_with("##")) {
        return {Accidental::doubleSharp, 2};
    }
    if (text.starts_with('b')) {
        return {Accidental::flat, 1};
    }
    if (text.starts_with('#')) {
        return {Accidental::sharp, 1};
    }
    return {Accidental::natural, 0};
}

} // namespace

ChordSymbol SymbolBuilder::symbol() const
{
    // The values are positional, so their order must follow the fields of ChordSymbol. The
    // qualityExplicit flag matters only while tokens are applied and is dropped here.
    return ChordSymbol{quality, seventh, ninth, eleventh, thirteenth, suspension, addedTones, alterations};
}

void TokenAction::apply(SymbolBuilder& builder) const
{
    // A majorFamily token does not override a quality that an earlier token set explicitly. The
    // token's own quality, applied next, overrides both.
    if (majorFamily && !builder.qualityExplicit) {
        builder.quality = TriadQuality::major;
    }
    if (quality) {
        builder.quality = *quality;
        builder.qualityExplicit = true;
    }
    const auto assign = [](auto& field, const auto& value) {
        if (value) {
            field = value;
        }
    };
    assign(builder.seventh, seventh);
    assign(builder.ninth, ninth);
    assign(builder.eleventh, eleventh);
    assign(builder.thirteenth, thirteenth);
    assign(builder.suspension, suspension);
    // Added tones and alterations accumulate over the tokens, while the optional fields above are
    // overwritten by later ones.
    for (const AddedTone tone : allAddedTones) {
        if (addedTones.contains(tone)) {
            builder.addedTones.insert(tone);
        }
    }
    for (const Alteration alteration : {Alteration::flat5, Alteration::sharp5}) {
        if (alterations.contains(alteration)) {
            builder.alterations.insert(alteration);
        }
    }
}

std::string normalized(std::string_view text)
{
    text = trimmed(text);
    std::string result;
    // The result never outgrows the trimmed text: a sign of three or four bytes becomes one or two
    // characters.
    result.reserve(text.size());
    while (!text.empty()) {
        // The signs are all of several bytes: a plain character is taken as it stands.
        if (static_cast<unsigned char>(text.front()) < 0x80) {
            result += text.front();
            text.remove_prefix(1);
        } else if (text.starts_with(flatSign)) {
            result += 'b';
            text.remove_prefix(flatSign.size());
        } else if (text.starts_with(sharpSign)) {
            result += '#';
            text.remove_prefix(sharpSign.size());
        } else if (text.starts_with(doubleSharpSign)) {
            result += "##";
            text.remove_prefix(doubleSharpSign.size());
        } else {
            // Other multi-byte characters, such as "°", pass through unchanged, one byte per turn.
            result += text.front();
            text.remove_prefix(1);
        }
    }
    return result;
}

BassSplit splitBass(std::string_view text)
{
    // Only the last slash can start a bass, and only if a letter A to G and its accidental fill
    // the rest. "C6/9" stays whole, while "C6/9/E" splits into "C6/9" and "E".
    const auto slash = text.rfind('/');
    if (slash == std::string_view::npos) {
        return {text, std::nullopt};
    }
    const auto after = text.substr(slash + 1);
    const bool isNote = !after.empty() && after.front() >= 'A' && after.front() <= 'G'
                        && leadingAccidental(after.substr(1)).second == after.size() - 1;
    if (!isNote) {
        return {text, std::nullopt};
    }
    return {text.substr(0, slash), after};
}

std::optional<Letter> parseLetter(char character)
{
    // Only capitals are note letters; a small "b" is left to mean a flat.
    if (character < 'A' || character > 'G') {
        return std::nullopt;
    }
    constexpr std::array<Letter, 7> fromA{Letter::a, Letter::b, Letter::c, Letter::d,
                                          Letter::e, Letter::f, Letter::g};
    return fromA[static_cast<std::size_t>(character - 'A')];
}

std::optional<std::pair<Note, std::string_view>> parseRoot(std::string_view text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    const auto letter = parseLetter(text.front());
    if (!letter) {
        return std::nullopt;
    }
    // Accidentals right after the letter belong to the root: "Cb5" is C♭ with suffix "5", not C
    // with a flat fifth. Digits are never an octave.
    const auto [accidental, length] = leadingAccidental(text.substr(1));
    return std::pair{Note{*letter, accidental, std::nullopt}, text.substr(1 + length)};
}

std::optional<ChordSymbol> parseSuffix(std::string_view suffix)
{
    SymbolBuilder builder;
    const auto tokens = suffixTokens();
    while (!suffix.empty()) {
        const SuffixToken* match = nullptr;
        // The first matching token wins and there is no backtracking, so longer tokens must
        // precede their own prefixes in suffixTokens(). Token texts must not be empty, because
        // front() is read.
        for (const auto& token : tokens) {
            if (token.text.front() == suffix.front() && suffix.starts_with(token.text)) {
                match = &token;
                break;
            }
        }
        // One unreadable piece rejects the whole suffix; nothing is skipped.
        if (match == nullptr) {
            return std::nullopt;
        }
        match->action.apply(builder);
        suffix.remove_prefix(match->text.size());
    }
    return builder.symbol();
}

} // namespace qv::ChordParser

namespace qv {

std::optional<Chord> Chord::parse(std::string_view text)
{
    // parseRoot returns its remainder as a view, so the normalized string is kept in a local until
    // parsing ends.
    const std::string name = ChordParser::normalized(text);
    if (name.empty()) {
        return std::nullopt;
    }
    const auto [main, bassText] = ChordParser::splitBass(name);
    const auto root = ChordParser::parseRoot(main);
    if (!root) {
        return std::nullopt;
    }
    const auto symbol = ChordParser::parseSuffix(root->second);
    if (!symbol) {
        return std::nullopt;
    }
    std::optional<Note> bass;
    if (bassText) {
        const auto parsedBass = ChordParser::parseRoot(*bassText);
        if (!parsedBass || !parsedBass->second.empty()) {
            return std::nullopt;
        }
        bass = parsedBass->first;
    }
    return Chord{root->first, *symbol, bass};
}

} // namespace qv
