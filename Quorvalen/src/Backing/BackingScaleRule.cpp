/*
 * Turns a stored scale rule into a concrete scale for a chord or a key, and back into text and
 * labels. Ten kinds are described by a fixed table; the two catalogue kinds carry a library scale
 * ID and are handled ahead of each table lookup. resolve() settles key rules first, without
 * looking at the chord, then parses the chord and picks a scale by kind and chord family. Scales
 * pass through found(), which yields an empty resolution for an ID the library does not know.
 */
#include "Backing/BackingScaleRule.h"

#include "Scales/ScaleTexts.h"
#include "ScorePanels/ScalePaletteNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"

#include "QuorvalenModels/Theory/ChordScaleSuggestion.h"
#include "QuorvalenModels/Theory/Scale.h"

#include <MusicTheory/Chord.h>
#include <MusicTheory/LibraryScaleSpelling.h>

#include <array>
#include <utility>

namespace qv {
namespace {

using Kind = BackingScaleRule::Kind;

struct FixedRule {
    Kind kind;
    std::string_view stored;
    std::string_view labelKey;
};

// One row for each kind except the two catalogue kinds. The stored texts are a saved format:
// changing one makes rules saved under it read as the default. A new kind without a scale ID needs
// a row, because storageString() and labelKey() dereference the lookup.
constexpr std::array<FixedRule, 10> fixedRules{{
    {Kind::chord, "chord", "backing.fretboard.chord"},
    {Kind::chordCompatible, "chord.compatible", "backing.scale.compatible"},
    {Kind::chordArpeggio, "chord.arpeggio", "backing.scale.arpeggio"},
    {Kind::chordPentatonic, "chord.pentatonic", "backing.scale.pentaDominant"},
    {Kind::chordPentatonicMinorOn7, "chord.pentatonic.minor7", "backing.scale.pentaMinor"},
    {Kind::chordBlues, "chord.blues", "backing.scale.blues"},
    {Kind::chordBebop, "chord.bebop", "backing.scale.bebop"},
    {Kind::key, "key", "backing.fretboard.key"},
    {Kind::keyPentatonic, "key.pentatonic", "backing.scale.keyPentatonic"},
    {Kind::keyBlues, "key.blues", "backing.scale.keyBlues"},
}};

constexpr std::string_view chordCatalogPrefix = "chord.scale:";
constexpr std::string_view keyCatalogPrefix = "key.scale:";

// Null for the catalogue kinds, so callers must deal with those first.
const FixedRule* fixedRule(Kind kind)
{
    for (const auto& rule : fixedRules)
        if (rule.kind == kind)
            return &rule;
    return nullptr;
}

// No triad quality and nothing added to the root. resolve() then takes natural minor as the
// suggestion, or Dorian for the compatible kind.
bool isBare(const ChordSymbol& symbol)
{
    return symbol.quality == TriadQuality::none && !symbol.seventh && !symbol.ninth && !symbol.eleventh
           && !symbol.thirteenth && !symbol.suspension && symbol.addedTones.empty()
           && symbol.alterations.empty();
}

std::string_view keyScaleID(Kind kind, bool minor)
{
    switch (kind) {
    case Kind::keyPentatonic:
        return minor ? "pentatonicMinor" : "pentatonicMajor";
    case Kind::keyBlues:
        return minor ? "bluesMinor" : "bluesMajor";
    // Reached for Kind::key; the catalogue kind brings its own ID and does not come here.
    default:
        return minor ? "minorNatural" : "major";
    }
}

// Serves the four kinds that choose by family. Half-diminished and diminished chords share the
// minor pentatonic and minor blues scales; only the bebop kind, in the default branch, tells all
// five families apart.
std::string_view familyScaleID(Kind kind, ChordFamily family)
{
    switch (kind) {
    case Kind::chordPentatonic:
        if (family == ChordFamily::major)
            return "pentatonicMajor";
        return family == ChordFamily::dominant ? "pentatonicDominant" : "pentatonicMinor";
    case Kind::chordPentatonicMinorOn7:
        return family == ChordFamily::major ? "pentatonicMajor" : "pentatonicMinor";
    case Kind::chordBlues:
        return family == ChordFamily::major ? "bluesMajor" : "bluesMinor";
    default:
        switch (family) {
        case ChordFamily::major:
            return "bebopMajor";
        case ChordFamily::minor:
            return "bebopDorian";
        case ChordFamily::dominant:
            return "bebopDominant";
        case ChordFamily::halfDiminished:
            return "bebopHalfDiminished";
        case ChordFamily::diminished:
            return "diminishedWH";
        }
    }
    return {};
}

// The second compatible mode's scale, or the suggested scale when there is none.
std::optional<ScaleChoice> compatibleScale(const Chord& chord, const std::optional<ScaleChoice>& suggested,
                                           int root)
{
    const auto modes = chord.symbol.compatibleScaleModes();
    // Starts at the second mode. Modes without a library scale are skipped, so the result can come
    // from the third or a later one.
    for (std::size_t index = 1; index < modes.size(); ++index) {
        const std::string_view id = scaleIDForMode(modes[index]);
        if (!id.empty())
            return ScaleChoice{std::string(id), root};
    }
    return suggested;
}

BackingScaleRule::Resolution found(std::optional<ScaleChoice> choice)
{
    if (!choice || Scale::withID(choice->scaleID) == nullptr)
        return {};
    // The title is read before the choice is moved into the result.
    auto name = ScalePaletteNames::choiceTitle(*choice).toStdString();
    return {std::move(choice), false, std::move(name)};
}

} // namespace

// Sorts a symbol by its triad and whether it has a minor seventh; other sevenths do not count, so
// a major triad with a major seventh stays major.
ChordFamily chordFamily(const ChordSymbol& symbol)
{
    const bool minorSeventh = symbol.seventh == SeventhType::minor;
    // Tested before the quality, so C7sus4 is dominant whatever triad its symbol reports.
    if (minorSeventh && symbol.suspension)
        return ChordFamily::dominant;
    switch (symbol.quality) {
    case TriadQuality::major:
    case TriadQuality::augmented:
        return minorSeventh ? ChordFamily::dominant : ChordFamily::major;
    case TriadQuality::diminished:
        return minorSeventh ? ChordFamily::halfDiminished : ChordFamily::diminished;
    case TriadQuality::minor:
    case TriadQuality::none:
        break;
    }
    // A minor triad with a minor seventh and a flat five, as in Cm7b5, joins the diminished triad
    // with a minor seventh. A symbol without a quality also ends up here.
    return minorSeventh && symbol.alterations.contains(Alteration::flat5) ? ChordFamily::halfDiminished
                                                                          : ChordFamily::minor;
}

BackingScaleRule BackingScaleRule::fromStorage(std::string_view text)
{
    // Whole texts are matched first, then the prefixes that carry a scale ID.
    for (const auto& rule : fixedRules)
        if (rule.stored == text)
            return {rule.kind, {}};
    for (const auto& [prefix, kind] :
         {std::pair{chordCatalogPrefix, Kind::chordCatalog}, std::pair{keyCatalogPrefix, Kind::keyCatalog}}) {
        if (!text.starts_with(prefix))
            continue;
        const auto id = text.substr(prefix.size());
        // An ID the library does not know falls through to the default rule, so a rule read from
        // storage names a scale that existed at reading time.
        if (Scale::withID(id) != nullptr)
            return {kind, std::string(id)};
        break;
    }
    return {};
}

std::string BackingScaleRule::storageString() const
{
    if (kind == Kind::chordCatalog)
        return std::string(chordCatalogPrefix) + scaleID;
    if (kind == Kind::keyCatalog)
        return std::string(keyCatalogPrefix) + scaleID;
    return std::string(fixedRule(kind)->stored);
}

bool BackingScaleRule::followsKey() const
{
    return kind == Kind::key || kind == Kind::keyPentatonic || kind == Kind::keyBlues
           || kind == Kind::keyCatalog;
}

std::string_view BackingScaleRule::labelKey() const
{
    if (kind == Kind::chordCatalog)
        return "backing.scale.onChord";
    if (kind == Kind::keyCatalog)
        return "backing.scale.onKey";
    return fixedRule(kind)->labelKey;
}

std::string BackingScaleRule::label() const
{
    if (kind != Kind::chordCatalog && kind != Kind::keyCatalog)
        return localized(labelKey()).toStdString();
    const Scale* scale = Scale::withID(scaleID);
    // A rule built in code can hold an unknown ID, which is then shown as it stands.
    const std::string name = scale != nullptr ? scaleDisplayName(*scale) : scaleID;
    return localizedFormat(labelKey(), {FormatArgument{name}}).toStdString();
}

BackingScaleRule::Resolution BackingScaleRule::resolve(const std::optional<std::string>& chordText,
                                                       const KeySignature& key) const
{
    if (followsKey()) {
        const std::string id =
            kind == Kind::keyCatalog ? scaleID : std::string(keyScaleID(kind, key.isMinor()));
        return found(ScaleChoice{id, key.tonicPitchClass()});
    }
    // No chord and a chord that does not parse both give an empty resolution.
    const std::optional<Chord> chord = chordText ? Chord::parse(*chordText) : std::nullopt;
    if (!chord)
        return {};
    Resolution result{};
    {
        const int root = chord->root.pitchClass();
        const bool bare = isBare(chord->symbol);
        const auto suggested =
            bare ? std::optional(ScaleChoice{"minorNatural", root}) : suggestedScale(*chord);
        switch (kind) {
        case Kind::chord:
        case Kind::chordArpeggio:
            // An arpeggio takes the same scale as the plain chord rule; the restriction to chord
            // tones is added after the switch.
            result = found(suggested);
            break;
        case Kind::chordCompatible:
            result = found(bare ? std::optional(ScaleChoice{"dorian", root})
                                : compatibleScale(*chord, suggested, root));
            break;
        case Kind::chordCatalog:
            result = found(ScaleChoice{scaleID, root});
            break;
        default:
            // For G7 the family is dominant: chordPentatonic gives pentatonicDominant on G,
            // chordPentatonicMinorOn7 gives pentatonicMinor on G.
            result = found(ScaleChoice{std::string(familyScaleID(kind, chordFamily(chord->symbol))), root});
            break;
        }
    }
    if (kind == Kind::chordArpeggio) {
        result.onlyChordTones = result.scale.has_value();
        // Replaces the scale's own title with the chord's name. The text is present here, since
        // the chord was parsed from it.
        result.scaleName =
            localizedFormat("backing.scale.arpeggioOf", {FormatArgument{NoteNaming::chordSymbol(*chordText)}})
                .toStdString();
    }
    return result;
}

} // namespace qv
