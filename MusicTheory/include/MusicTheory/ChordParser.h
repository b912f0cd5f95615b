#pragma once

#include "MusicTheory/ChordSymbol.h"
#include "MusicTheory/Letter.h"
#include "MusicTheory/Note.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

/// The steps of `Chord::parse`: normalisation, slash bass, root and the token grammar of the
/// suffix. Every step is pure and allocation-free apart from `normalized`. [any thread]
namespace qv::ChordParser {

/// The symbol under construction while the suffix is read.
struct SymbolBuilder {
    TriadQuality quality = TriadQuality::major;
    bool qualityExplicit = false; ///< a token chose the quality; the major-seventh family keeps it
    std::optional<SeventhType> seventh{};
    std::optional<NinthType> ninth{};
    std::optional<EleventhType> eleventh{};
    std::optional<ThirteenthType> thirteenth{};
    std::optional<SuspensionType> suspension{};
    EnumSet<AddedTone> addedTones{};
    EnumSet<Alteration> alterations{};

    ChordSymbol symbol() const;
};

/// What one suffix token does to the builder.
struct TokenAction {
    bool majorFamily = false;              ///< sets the quality to major unless a quality token came first
    std::optional<TriadQuality> quality{}; ///< sets the quality explicitly
    std::optional<SeventhType> seventh{};
    std::optional<NinthType> ninth{};
    std::optional<EleventhType> eleventh{};
    std::optional<ThirteenthType> thirteenth{};
    std::optional<SuspensionType> suspension{};
    EnumSet<AddedTone> addedTones{};
    EnumSet<Alteration> alterations{};

    void apply(SymbolBuilder& builder) const;
};

struct SuffixToken {
    std::string_view text;
    TokenAction action;
};

/// The 66 suffix tokens, longest first (by characters).
std::span<const SuffixToken> suffixTokens();

/// Trims white space and line breaks at both ends and writes ♭ as "b", ♯ as "#" and 𝄪 as "##".
std::string normalized(std::string_view text);

struct BassSplit {
    std::string_view main;
    std::optional<std::string_view> bass;
};

/// Splits at the last "/" when what follows is exactly a letter A–G with an optional
/// "bb", "##", "b" or "#"; otherwise the whole text is the main text.
BassSplit splitBass(std::string_view text);

/// A capital letter C, D, E, F, G, A or B.
std::optional<Letter> parseLetter(char character);

/// The root letter and accidental (no octave) at the start of `text`, and the rest of the text.
std::optional<std::pair<Note, std::string_view>> parseRoot(std::string_view text);

/// The symbol spelled by a suffix: longest token first at every step, never backing off; none
/// when some remaining text starts with no token. The empty suffix is the major triad.
std::optional<ChordSymbol> parseSuffix(std::string_view suffix);

} // namespace qv::ChordParser
