/*
 * Holds the text of a chord grid under edit beside the grid it was opened from. text_ is the
 * working state: insert extends it, while the parsing methods read it afresh on each call, so no
 * parsed copy can go stale. The chord and root lists leave the text alone and are built from the
 * key and the chosen root.
 */
#include "ScorePanels/GridSheetText.h"

#include "QuorvalenModels/Theory/Scale.h"
#include "Shell/Localization/NoteNaming.h"

#include "MusicTheory/MusicScale.h"
#include "MusicTheory/NotationCore.h"

#include <algorithm>

namespace qv {

namespace {

bool isTrimmedSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string trimmedGridText(const std::string& text)
{
    auto begin = std::find_if_not(text.begin(), text.end(), isTrimmedSpace);
    // The backward search stops at begin, so text of nothing but spaces gives an empty string and
    // not a crossed range.
    auto end = std::find_if_not(text.rbegin(), std::make_reverse_iterator(begin), isTrimmedSpace).base();
    return {begin, end};
}

} // namespace

// The opened text is read from the member grid_ because the parameter has been moved from; grid_
// must stay declared before openedText_, and that before text_. A beat count of 0 or less becomes
// 1.
GridSheetText::GridSheetText(HarmonicGrid grid, std::int64_t beatsPerMeasure, BeatsOf beatsOf,
                             KeySignature key)
    : grid_(std::move(grid)), beatsPerMeasure_(std::max<std::int64_t>(beatsPerMeasure, 1)),
      beatsOf_(std::move(beatsOf)), key_(key), openedText_(grid_.text()), text_(openedText_),
      root_(key.tonicPitchClass())
{
}

HarmonicGrid GridSheetText::parsedGrid() const
{
    // A beatsOf_ function takes precedence over the fixed beat count, which serves when none was
    // given.
    if (beatsOf_)
        return HarmonicGrid::fromText(text_, beatsOf_);
    return HarmonicGrid::fromText(text_, beatsPerMeasure_);
}

std::vector<std::string> GridSheetText::unparsedSymbols() const
{
    std::vector<std::string> symbols;
    const HarmonicGrid parsed = parsedGrid();
    // A symbol that fails to parse several times is listed once, at its first place.
    for (const ChordEntry& entry : parsed.entries())
        if (!Chord::parse(entry.symbol())
            && std::find(symbols.begin(), symbols.end(), entry.symbol()) == symbols.end())
            symbols.push_back(entry.symbol());
    return symbols;
}

// Adding F to "| C" gives "| C F ". Empty text first gets a bar, so C gives "| C ", while a bar
// itself is not doubled.
void GridSheetText::insert(const std::string& symbol)
{
    const std::string trimmed = trimmedGridText(text_);
    if (!trimmed.empty())
        text_ = trimmed + " " + symbol + " ";
    else
        text_ = symbol == "|" ? "| " : "| " + symbol + " ";
}

HarmonicGrid GridSheetText::savedGrid() const
{
    // Unchanged text returns the original grid without a round trip through the parser. The
    // comparison is exact, so even an added space leads to a parse.
    return text_ == openedText_ ? grid_ : parsedGrid();
}

std::vector<std::string> GridSheetText::diatonicSymbols() const
{
    const Scale* scale = Scale::withID(key_.isMinor() ? "minorNatural" : "major");
    if (scale == nullptr)
        return {};
    // An unknown scale or one that cannot be built on this tonic gives an empty list.
    const auto music = scale->musicScale(key_.tonicPitchClass(), key_.usesFlats());
    if (!music)
        return {};
    std::vector<std::string> symbols;
    for (const Chord& chord : music->diatonicChords())
        symbols.push_back(displayText(chord, NotationSystem::anglo));
    return symbols;
}

std::vector<std::string> GridSheetText::allChordTexts() const
{
    // The root follows root_, which starts at the tonic, but its spelling still follows the key's
    // flats.
    const Note root = Note::makeFromPitchClass(root_, key_.usesFlats());
    std::vector<std::string> texts;
    for (const ChordSymbol& symbol : ChordSymbol::all())
        texts.push_back(displayText(Chord{root, symbol, std::nullopt}, NotationSystem::anglo));
    return texts;
}

std::vector<std::string> GridSheetText::rootNames() const
{
    std::vector<std::string> names;
    // A name's index is its pitch class, 0 to 11.
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        names.push_back(NoteNaming::pitchClassName(pitchClass, key_.usesFlats()));
    return names;
}

} // namespace qv
