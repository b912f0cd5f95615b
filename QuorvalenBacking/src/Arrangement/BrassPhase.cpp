/*
 * Writes the song's brass and fits the band to it. brassPart lists the school and formation of
 * every played bar, writes the song once for each distinct pair, keeps from each writing the bars
 * that asked for it, then sorts the pieces and drops notes where the brass is silent. A writing
 * comes from a school's composer, which hears keys, guitar and bass, or from the style's
 * vocabulary, which advances the shared random state. fitBandToBrass needs the brass already
 * stored in the arrangement.
 */
#include "Arrangement/BrassPhase.h"

#include "Arrangement/ArrangerTiming.h"
#include "Arrangement/EventSelection.h"
#include "Arrangement/SchoolChoice.h"

#include "QuorvalenBacking/Arrangement/Interplay.h"
#include "QuorvalenBacking/Brass/BrassClashes.h"
#include "QuorvalenBacking/Brass/BrassColorPass.h"
#include "QuorvalenBacking/Brass/BrassComposition.h"
#include "QuorvalenBacking/Brass/BrassLevel.h"
#include "QuorvalenBacking/Brass/BrassSchool.h"
#include "QuorvalenBacking/Brass/BrassSectionVoices.h"
#include "QuorvalenBacking/Brass/BrassStyle.h"
#include "QuorvalenBacking/Chart/StableSeeds.h"
#include "QuorvalenBacking/Core/EventOrder.h"
#include "QuorvalenBacking/Parts/BrassVocabulary.h"

#include <algorithm>
#include <set>

namespace qv {

// Gives combos the order a std::set needs: by school text, then by formation name, with a missing
// school compared as empty text. It also fixes the order in which brassPart writes the combos, and
// so which of them draws from the random state first.
bool BackingArrangement::BrassCombo::operator<(const BrassCombo& other) const
{
    const std::string_view mine = school ? std::string_view(*school) : std::string_view();
    const std::string_view theirs = other.school ? std::string_view(*other.school) : std::string_view();
    if (mine != theirs) {
        return mine < theirs;
    }
    return rawValue(formation) < rawValue(other.formation);
}

namespace {

// A play choice counts here even when the part is tacet. brassPlaysAt is stricter, so brass may be
// written for such a section and then dropped from it.
bool asksFor(const SectionDrums& section, SectionInstrument instrument)
{
    const auto part = section.part(instrument);
    return part == SectionPart::soft || part == SectionPart::full || section.play(instrument).has_value();
}

/// The bar the brass note belongs to; bar 0 for notes before the first bar.
std::size_t brassBarOf(std::int64_t tick, const std::vector<ArrangedBar>& bars, std::int64_t division)
{
    return owningBar(tick, bars, division).value_or(0);
}

/// The chord sounding at a tick, for the brass clash pass.
BrassChordLookup segmentChords(const std::vector<ChordSegment>& segments)
{
    // The returned lookup refers to the segments rather than owning them, so they must outlive it.
    // A tick before the first segment, or a segment without tones, gives no chord.
    return [&segments](std::int64_t tick) -> std::optional<ChordTones> {
        const auto index = segmentIndex(tick, segments);
        return index ? segments[*index].tones : std::nullopt;
    };
}

/// What both brass writers read of the song; an unset or unreadable level counts as `level`.
template <typename Request>
void describeSongForBrass(Request& request, const ArrangerContext& context, BrassFormation formation,
                          BrassLevel level)
{
    const BackingSound& sound = context.options.sound;
    request.bars = context.bars;
    request.played = context.played;
    request.segments = context.segments;
    request.places = context.places;
    request.division = context.division;
    request.tempo = context.tempo;
    request.ornaments = sound.brassOrnaments;
    request.activity = sound.brassActivity;
    request.end = context.endTick;
    // The callers choose different fallbacks: riffs for the school composer, punctuation for the
    // phrase book.
    request.level = sound.brassLevel ? brassLevelFromRaw(*sound.brassLevel).value_or(level) : level;
    request.scales = context.options.brassScales;
    request.formation = formation;
}

std::vector<BrassNote> composedWithSchool(const ArrangerContext& context, AccentGrid& accents,
                                          const BrassSchool& school, BrassFormation formation,
                                          const BrassPhaseBand& band)
{
    BrassComposeRequest request;
    describeSongForBrass(request, context, formation, BrassLevel::riffs);
    request.school = school;
    request.take = context.options.sound.brassTake;
    // The segment and accent callbacks hold references to the context and the grid, so the request
    // must not outlive this call. The swing is captured by value.
    request.segment = [&segments = context.segments](std::int64_t tick) {
        return segmentIndex(tick, segments);
    };
    request.place = [swing = context.swing](std::int64_t start, std::int64_t perPulse, double beat) {
        return tickOfBeat(start, perPulse, beat, swing);
    };
    request.accents = [&accents,
                       count = context.bars.size()](std::size_t index) -> std::optional<DrumAccents> {
        // Keeps a bar index past the song's end from reaching the accent grid; the composer gets
        // no accents for it.
        if (index >= count) {
            return std::nullopt;
        }
        return accents.accents(index);
    };
    auto notes = BrassComposer::compose(request);
    // Clashes with the band are settled before the color pass, so that pass works on the notes
    // that remain in use.
    notes = resolveBrassClashes(std::move(notes), band.comping, band.guitar, band.bass, context.division,
                                segmentChords(context.segments));
    return colorBrassNotes(std::move(notes), school, formation, context.division);
}

std::vector<BrassNote> voicedFromVocabulary(const ArrangerContext& context, const BrassVocabulary& vocabulary,
                                            BrassFormation formation, CompingRandom& random)
{
    BrassVoiceRequest request;
    describeSongForBrass(request, context, formation, BrassLevel::punctuation);
    request.vocabulary = vocabulary;
    request.swing = context.swing;
    request.seed = textSeed(context.style.id);
    // The state travels as an unsigned copy and is written back after the call. Without the write
    // back, the next combo voiced from the phrase book would start from the same state and repeat
    // these draws.
    auto state = static_cast<std::uint32_t>(random.state);
    auto notes = BrassSection::voice(request, state);
    random.state = static_cast<std::int32_t>(state);
    return notes;
}

} // namespace

bool sectionsAsk(const std::vector<PlayedBar>& played, SectionInstrument instrument)
{
    return std::any_of(played.begin(), played.end(),
                       [instrument](const PlayedBar& bar) { return asksFor(bar.drums, instrument); });
}

BrassFormation formationOr(const std::optional<std::string>& text, BrassFormation fallback)
{
    return text ? brassFormationFromRaw(*text).value_or(fallback) : fallback;
}

std::vector<BackingArrangement::BrassCombo> brassCombos(std::size_t first, std::size_t end,
                                                        const std::vector<PlayedBar>& played,
                                                        BrassFormation defaultFormation,
                                                        const BackingArrangement::Options& options)
{
    std::vector<BackingArrangement::BrassCombo> combos;
    for (std::size_t i = first; i < end; ++i) {
        BackingArrangement::BrassCombo combo;
        combo.school = schoolID(played, i, SectionInstrument::brass, options.sound.brassSchool);
        combo.formation =
            i < played.size() ? formationOr(played[i].drums.formation, defaultFormation) : defaultFormation;
        combos.push_back(std::move(combo));
    }
    return combos;
}

std::vector<BrassNote> brassWithCombo(const std::vector<BrassNote>& notes,
                                      const std::vector<ArrangedBar>& bars, std::int64_t division,
                                      const std::vector<PlayedBar>& played,
                                      const BackingArrangement::Options& options,
                                      BrassFormation defaultFormation,
                                      const BackingArrangement::BrassCombo& target)
{
    // At least one combo is built even for a song without bars, because brassBarOf falls back to
    // bar 0 and the lookup below needs an entry there.
    const auto combos =
        brassCombos(0, std::max<std::size_t>(bars.size(), 1), played, defaultFormation, options);
    std::vector<BrassNote> kept;
    for (const BrassNote& note : notes) {
        if (combos[brassBarOf(note.tick, bars, division)] == target) {
            kept.push_back(note);
        }
    }
    return kept;
}

bool brassPlaysAt(std::int64_t tick, const std::vector<ArrangedBar>& bars, std::int64_t division,
                  const std::vector<PlayedBar>& played, bool songBrass)
{
    const auto bar = owningBar(tick, bars, division);
    if (!bar) {
        return true;
    }
    // A bar with no played entry has no section to consult, so the song's switch alone decides.
    if (*bar >= played.size()) {
        return songBrass;
    }
    const SectionDrums& section = played[*bar].drums;
    const auto part = section.part(SectionInstrument::brass);
    // With the song's brass on, a section that says nothing about brass still plays; only tacet
    // silences it.
    if (songBrass) {
        return part != SectionPart::tacet;
    }
    // With the song's brass off, a play choice alone is enough to sound, unless the part is tacet.
    return part == SectionPart::soft || part == SectionPart::full
           || (section.play(SectionInstrument::brass).has_value() && part != SectionPart::tacet);
}

bool songBrassOn(const BackingStyle& style, const BackingSound& sound)
{
    return sound.brass.value_or(hasBrass(style));
}

std::vector<BrassNote> brassPart(const ArrangerContext& context, AccentGrid& accents, CompingRandom& random,
                                 const BrassPhaseBand& band)
{
    const BackingSound& sound = context.options.sound;
    const bool songBrass = songBrassOn(context.style, sound);
    // Leaves before anything draws from the generator, so a song without brass does not disturb
    // its sequence for later users.
    if (!songBrass && !sectionsAsk(context.played, SectionInstrument::brass)) {
        return {};
    }
    const BrassFormation defaultFormation = formationOr(sound.brassFormation, BrassFormation::section);
    const auto combos =
        brassCombos(0, context.played.size(), context.played, defaultFormation, context.options);
    // Duplicates fall away here: 32 bars sharing two combos cost two writings, not 32.
    const std::set<BackingArrangement::BrassCombo> distinct(combos.begin(), combos.end());
    const auto vocabulary = BrassVocabulary::forStyle(context.style.id);
    std::vector<BrassNote> brass;
    for (const BackingArrangement::BrassCombo& combo : distinct) {
        std::vector<BrassNote> written;
        // A known school takes precedence over the style's phrase book. With neither, this combo
        // contributes no notes.
        if (const auto school = BrassSchools::school(combo.school)) {
            written = composedWithSchool(context, accents, *school, combo.formation, band);
        } else if (vocabulary) {
            written = voicedFromVocabulary(context, *vocabulary, combo.formation, random);
        }
        // Each writing spans the whole song, so it is cut to the bars of its own combo; otherwise
        // a bar would carry the notes of several writings at once.
        const auto kept = brassWithCombo(written, context.bars, context.division, context.played,
                                         context.options, defaultFormation, combo);
        brass.insert(brass.end(), kept.begin(), kept.end());
    }
    // Pieces were appended combo by combo, so ticks can jump back at each seam until this sort.
    sortByTick(brass);
    std::erase_if(brass, [&](const BrassNote& note) {
        return !brassPlaysAt(note.tick, context.bars, context.division, context.played, songBrass);
    });
    return brass;
}

void fitBandToBrass(BackingArrangement& arrangement, const std::vector<ChordSegment>& segments,
                    const BackingSound& sound)
{
    // Keys and guitar move first, because the root lift below compares the brass with their final
    // places.
    arrangement.comping = Interplay::keysOnBrassDownbeats(std::move(arrangement.comping), arrangement.brass,
                                                          arrangement.bars, arrangement.division);
    arrangement.guitar = Interplay::guitarOnBrassDownbeats(std::move(arrangement.guitar), arrangement.brass,
                                                           arrangement.bars, arrangement.division);
    // Both conditions must hold to skip the lift: a school on a style without a phrase book still
    // gets its roots moved. Only the song's school is consulted here, not those of sections.
    const bool schoolOverBook =
        BrassSchools::school(sound.brassSchool) && BrassVocabulary::forStyle(arrangement.style.id);
    if (!schoolOverBook) {
        arrangement.brass = Interplay::liftBrassRoots(std::move(arrangement.brass), arrangement.comping,
                                                      arrangement.guitar, segments);
    }
}

} // namespace qv
