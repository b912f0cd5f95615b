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

ChordEntry::ChordEntry(Uuid id, std::int64_t measure, std::int64_t beat, std::string_view symbol)
    : id_(id), measure_(std::max<std::int64_t>(measure, 1)), beat_(std::max<std::int64_t>(beat, 1)),
      symbol_(trimmedWhitespace(symbol))
{
}

ChordEntry ChordEntry::stored(Uuid id, std::int64_t measure, std::int64_t beat, std::string symbol)
{
    ChordEntry entry;
    entry.id_ = id;
    entry.measure_ = measure;
    entry.beat_ = beat;
    entry.symbol_ = std::move(symbol);
    return entry;
}

HarmonicGrid::HarmonicGrid(std::vector<ChordEntry> entries) : entries_(normalizeEntries(std::move(entries)))
{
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
    for (const ChordEntry& entry : entries_) {
        if (entry.measure() == measure) {
            found.push_back(entry);
        }
    }
    return found;
}

std::optional<ChordEntry> HarmonicGrid::chordAt(std::int64_t measure, std::int64_t beat) const
{
    const ChordEntry* remembered = nullptr;
    for (const ChordEntry& entry : entries_) {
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

bool HarmonicGrid::hasChord(std::int64_t measure, std::int64_t beat) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const ChordEntry& entry) {
        return placeOf(entry) == Place{measure, beat};
    });
}

bool HarmonicGrid::sameChords(const HarmonicGrid& other) const
{
    return std::equal(entries_.begin(), entries_.end(), other.entries_.begin(), other.entries_.end(),
                      [](const ChordEntry& a, const ChordEntry& b) {
                          return placeOf(a) == placeOf(b) && a.symbol() == b.symbol();
                      });
}

std::string HarmonicGrid::text() const
{
    const std::int64_t last = lastMeasure();
    if (last < 1) {
        return {};
    }
    // One pass over the sorted entries; measures without entries give empty bars.
    std::string text = "| ";
    auto entry = entries_.begin();
    for (std::int64_t measure = 1; measure <= last; ++measure) {
        if (measure > 1) {
            text += " | ";
        }
        while (entry != entries_.end() && entry->measure() < measure) {
            ++entry;
        }
        for (bool first = true; entry != entries_.end() && entry->measure() == measure;
             ++entry, first = false) {
            text += first ? "" : " ";
            text += entry->symbol();
        }
    }
    return text + " |";
}

void HarmonicGrid::setChord(std::string_view symbol, std::int64_t measure, std::int64_t beat)
{
    removeChord(measure, beat);
    const std::string trimmed = trimmedWhitespace(symbol);
    if (!trimmed.empty()) {
        entries_.emplace_back(Uuid::random(), measure, beat, trimmed);
    }
    entries_ = normalizeEntries(std::move(entries_));
}

void HarmonicGrid::removeChord(std::int64_t measure, std::int64_t beat)
{
    std::erase_if(entries_, [&](const ChordEntry& entry) { return placeOf(entry) == Place{measure, beat}; });
    entries_ = normalizeEntries(std::move(entries_));
}

void HarmonicGrid::removeEntry(const Uuid& id)
{
    std::erase_if(entries_, [&](const ChordEntry& entry) { return entry.id() == id; });
    entries_ = normalizeEntries(std::move(entries_));
}

void HarmonicGrid::moveEntry(const Uuid& id, std::int64_t measure, std::int64_t beat)
{
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.id() == id; });
    if (found == entries_.end()) {
        return;
    }
    ChordEntry moved = found->moved(measure, beat);
    entries_.erase(found);
    entries_.push_back(std::move(moved));
    entries_ = normalizeEntries(std::move(entries_));
}

void HarmonicGrid::setSymbol(const Uuid& id, std::string_view symbol)
{
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.id() == id; });
    if (found == entries_.end()) {
        return;
    }
    *found = found->withSymbol(symbol);
    entries_ = normalizeEntries(std::move(entries_));
}

} // namespace qv
