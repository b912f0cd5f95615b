/*
 * A sorted vector serving as a map from id to element, built once and then searched.
 */
#include "QuorvalenModels/Interchange/GuitarPro/GPIFIndex.h"

#include <algorithm>
#include <stdexcept>

namespace qv {

GPIFIndex::GPIFIndex(std::vector<Entry> entries) : entries_(std::move(entries))
{
    const auto byID = [](const Entry& a, const Entry& b) { return a.first < b.first; };
    if (!std::is_sorted(entries_.begin(), entries_.end(), byID)) {
        // The sort must be stable, or the last of a run of equal ids would no longer be the later
        // in the document. Ids 3 1 3 become 1 3 3, and the second 3 survives.
        std::stable_sort(entries_.begin(), entries_.end(), byID);
    }
    // Of a run of equal ids, the last (the later in the document) is kept.
    auto kept = entries_.begin();
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        const auto next = std::next(entry);
        if (next == entries_.end() || next->first != entry->first) {
            *kept++ = *entry;
        }
    }
    entries_.erase(kept, entries_.end());
}

GPIFIndex::const_iterator GPIFIndex::find(std::int64_t id) const
{
    // When ids run 0, 1, 2 without gaps, each sits at its own position and needs no search. With
    // ids 0 1 5, 1 is found here and 5 by the binary search.
    if (id >= 0 && static_cast<std::uint64_t>(id) < entries_.size()
        && entries_[static_cast<std::size_t>(id)].first == id) {
        return entries_.begin() + static_cast<std::ptrdiff_t>(id);
    }
    const auto found =
        std::lower_bound(entries_.begin(), entries_.end(), id,
                         [](const Entry& entry, std::int64_t key) { return entry.first < key; });
    return found != entries_.end() && found->first == id ? found : entries_.end();
}

const XMLTree* GPIFIndex::at(std::int64_t id) const
{
    const auto found = find(id);
    if (found == end()) {
        throw std::out_of_range("no element of that id");
    }
    return found->second;
}

} // namespace qv
