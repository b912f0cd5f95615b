#pragma once

#include "QuorvalenModels/Storage/Uuid.h"

#include <set>

namespace qv {

// The scores open in editor windows at this moment: opening a file must not
// replace one of them, and deleting one asks first.
// [main thread]
class OpenScoreIDs {
public:
    static OpenScoreIDs& shared();

    void insert(const Uuid& id) { ids_.insert(id); }
    void erase(const Uuid& id) { ids_.erase(id); }
    bool contains(const Uuid& id) const { return ids_.contains(id); }

private:
    std::set<Uuid> ids_;
};

} // namespace qv
