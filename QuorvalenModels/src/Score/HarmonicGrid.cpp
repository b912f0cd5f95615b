/*
 * Keeps a chord chart as entries sorted by measure, then beat, with at most one entry per place
 * and no empty ones. An edit copies the list, changes the copy, passes it through normalizeEntries
 * and installs it with assign. The lookups and the text output walk the list once and depend on
 * that order, so a new way to change the entries must normalize them as well.
 */
#include "QuorvalenModels/Score/HarmonicGrid.h"

#include "QuorvalenModels/Text/TextTrimming.h"

#include <algorithm>
#include <map>
#include <utility>

namespace qv {

namespace {

using Place = std::pair<std::int64_t, std::int64_t>;

Place placeOf(const ChordEntry& entry)
{
    return {entry.measure(), entry.beat()};
}

} // namespace

// Places count from 1: measure 0 or beat -2 is raised to 1 rather than refused.
ChordEntry::ChordEntry(Uuid id, std::int64_t measure, std::int64_t beat, std::string_view symbol)
    : id_(id), measure_(std::max<std::int64_t>(measure, 1)), beat_(std::max<std::int64_t>(beat, 1)),
      symbol_(trimmedWhitespace(symbol))
{
}

// Skips the raising and trimming of the other constructor, so values read from storage survive
// unchanged.
ChordEntry ChordEntry::stored(Uuid id, std::int64_t measure, std::int64_t beat, std::string symbol)
{
    ChordEntry entry;
    entry.id_ = id;
    entry.measure_ = measure;
    entry.beat_ = beat;
    entry.symbol_ = std::move(symbol);
    return entry;
}

HarmonicGrid::HarmonicGrid(std::vector<ChordEntry> entries)
{
    assign(normalizeEntries(std::move(entries)));
}

// The reference can go stale at the next edit, since assign replaces the whole list; copy the
// entries if they must outlive it.
const std::vector<ChordEntry>& HarmonicGrid::entries() const
{
    static const std::vector<ChordEntry> none;
    return entries_ ? *entries_ : none;
}

void HarmonicGrid::assign(std::vector<ChordEntry> entries)
{
    // A null pointer stands for an empty grid, and entries() turns it back into an empty list. The
    // vector is const and gets replaced, not altered, so another holder of the old pointer keeps
    // its chords.
    entries_ =
        entries.empty() ? nullptr : std::make_shared<const std::vector<ChordEntry>>(std::move(entries));
}

std::vector<ChordEntry> HarmonicGrid::normalizeEntries(std::vector<ChordEntry> entries)
{
    // Keyed by the (measure, beat) pair itself: a combined number would collide for large
    // beats and overflow for large measures.
    std::map<Place, ChordEntry> byPlace;
    for (ChordEntry& entry : entries) {
        if (entry.isEmpty()) {
            continue;
        }
        const Place place = placeOf(entry);
        // The last entry given for a place wins: C then G, both at measure 2 beat 1, leaves G. The
        // editors rely on this by appending the entry that should prevail.
        byPlace.insert_or_assign(place, std::move(entry));
    }
    std::vector<ChordEntry> result;
    result.reserve(byPlace.size());
    for (auto& [place, entry] : byPlace) {
        result.push_back(std::move(entry));
    }
    return result;
}

std::vector<ChordEntry> HarmonicGrid::chordsInMeasure(std::int64_t measure) const
{
    std::vector<ChordEntry> found;
    for (const ChordEntry& entry : entries()) {
        if (entry.measure() == measure) {
            found.push_back(entry);
        }
    }
    return found;
}

// Finds the chord still sounding at a place, not just one that starts there. With entries at (1,
// 1) and (3, 1), asking for (2, 4) returns the first; a place before the first entry gives
// nullopt.
std::optional<ChordEntry> HarmonicGrid::chordAt(std::int64_t measure, std::int64_t beat) const
{
    const ChordEntry* remembered = nullptr;
    for (const ChordEntry& entry : entries()) {
        // Pairs compare by measure, then beat, and the list is sorted, so no later entry can
        // qualify.
        if (placeOf(entry) > Place{measure, beat}) {
            break;
        }
        remembered = &entry;
    }
    return remembered ? std::optional(*remembered) : std::nullopt;
}

std::optional<std::string> HarmonicGrid::symbolAt(std::int64_t measure, std::int64_t beat) const
{
    const auto entry = chordAt(measure, beat);
    return entry ? std::optional(entry->symbol()) : std::nullopt;
}

// Needs an entry exactly at this place; a chord carried over from an earlier beat does not count.
bool HarmonicGrid::hasChord(std::int64_t measure, std::int64_t beat) const
{
    return std::any_of(entries().begin(), entries().end(), [&](const ChordEntry& entry) {
        return placeOf(entry) == Place{measure, beat};
    });
}

bool HarmonicGrid::sameChords(const HarmonicGrid& other) const
{
    // Ids are left out, so two grids built separately from the same text can compare equal despite
    // their random ids.
    return std::equal(entries().begin(), entries().end(), other.entries().begin(), other.entries().end(),
                      [](const ChordEntry& a, const ChordEntry& b) {
                          return placeOf(a) == placeOf(b) && a.symbol() == b.symbol();
                      });
}

// C and G in measure 1 and Am in measure 3 give "| C G |  | Am |". Beats are not written, so
// reading the text back spaces the chords anew.
std::string HarmonicGrid::text() const
{
    const std::int64_t last = lastMeasure();
    if (last < 1) {
        return {};
    }
    // One pass over the sorted entries; measures without entries give empty bars.
    std::string text = "| ";
    auto entry = entries().begin();
    for (std::int64_t measure = 1; measure <= last; ++measure) {
        if (measure > 1) {
            text += " | ";
        }
        // Passes over entries numbered below the first bar; otherwise the inner loop would never
        // match and would stall on them.
        while (entry != entries().end() && entry->measure() < measure) {
            ++entry;
        }
        for (bool first = true; entry != entries().end() && entry->measure() == measure;
             ++entry, first = false) {
            text += first ? "" : " ";
            text += entry->symbol();
        }
    }
    return text + " |";
}

void HarmonicGrid::setChord(std::string_view symbol, std::int64_t measure, std::int64_t beat)
{
    // Removing first makes a blank symbol clear the place, and gives a replacement chord a new id.
    removeChord(measure, beat);
    const std::string trimmed = trimmedWhitespace(symbol);
    if (trimmed.empty()) {
        return;
    }
    std::vector<ChordEntry> changed = entries();
    changed.emplace_back(Uuid::random(), measure, beat, trimmed);
    // The new entry's place may have been raised to 1 and meet a chord that removeChord did not
    // match; being last, the new one wins.
    assign(normalizeEntries(std::move(changed)));
}

void HarmonicGrid::removeChord(std::int64_t measure, std::int64_t beat)
{
    std::vector<ChordEntry> changed = entries();
    std::erase_if(changed, [&](const ChordEntry& entry) { return placeOf(entry) == Place{measure, beat}; });
    assign(normalizeEntries(std::move(changed)));
}

void HarmonicGrid::removeEntry(const Uuid& id)
{
    std::vector<ChordEntry> changed = entries();
    std::erase_if(changed, [&](const ChordEntry& entry) { return entry.id() == id; });
    assign(normalizeEntries(std::move(changed)));
}

void HarmonicGrid::moveEntry(const Uuid& id, std::int64_t measure, std::int64_t beat)
{
    std::vector<ChordEntry> changed = entries();
    const auto found =
        std::find_if(changed.begin(), changed.end(), [&](const auto& entry) { return entry.id() == id; });
    if (found == changed.end()) {
        return;
    }
    ChordEntry moved = found->moved(measure, beat);
    // The erase must precede push_back, which could invalidate the iterator. Appended last, the
    // moved chord replaces any chord already at its destination.
    changed.erase(found);
    changed.push_back(std::move(moved));
    assign(normalizeEntries(std::move(changed)));
}

void HarmonicGrid::setSymbol(const Uuid& id, std::string_view symbol)
{
    std::vector<ChordEntry> changed = entries();
    const auto found =
        std::find_if(changed.begin(), changed.end(), [&](const auto& entry) { return entry.id() == id; });
    if (found == changed.end()) {
        return;
    }
    *found = found->withSymbol(symbol);
    // An entry left empty by its new symbol is dropped here, so blanking a symbol deletes the
    // chord.
    assign(normalizeEntries(std::move(changed)));
}

} // namespace qv
