#pragma once

#include "QuorvalenModels/Interchange/GuitarPro/XMLTree.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace qv {

/// Elements of a GPIF document by their integer id; of equal ids the later in the document
/// wins. A sorted list rather than a hash table: it is built with one allocation, and the
/// ids of real documents count up from 0 without gaps, so an id is usually found at its
/// own place without a search. The elements belong to the document. [any thread]
class GPIFIndex {
public:
    using Entry = std::pair<std::int64_t, const XMLTree*>;
    using const_iterator = std::vector<Entry>::const_iterator;

    GPIFIndex() = default;
    /// The index of these (id, element) pairs, listed in document order.
    explicit GPIFIndex(std::vector<Entry> entries);

    /// The entry of that id, else `end()`.
    const_iterator find(std::int64_t id) const;
    bool contains(std::int64_t id) const { return find(id) != end(); }
    /// The element of that id; throws std::out_of_range when there is none.
    const XMLTree* at(std::int64_t id) const;

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    std::vector<Entry> entries_; ///< by id, one entry an id
};

} // namespace qv
