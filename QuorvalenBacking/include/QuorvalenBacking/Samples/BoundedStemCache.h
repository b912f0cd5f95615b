#pragma once

#include "QuorvalenBacking/Core/Stem.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace qv {

/// Stems kept by name up to a number of bytes: a stem that would pass the bound empties the
/// cache first, so that a kit naming thousands of files, or songs rendered one after another,
/// never hold more than the bound (or the one stem larger than it). The stems are shared, so
/// that a caller plays one without copying it and keeps it when the cache is emptied meanwhile.
/// [caller's thread]
class BoundedStemCache {
public:
    explicit BoundedStemCache(std::size_t maximumBytes) : maximumBytes_(maximumBytes) {}

    std::shared_ptr<const Stem> find(std::string_view key) const
    {
        const auto found = stems_.find(key);
        return found == stems_.end() ? nullptr : found->second;
    }

    /// Keeps `stem` under `key` (which must not be kept yet) and answers the kept stem.
    std::shared_ptr<const Stem> insert(std::string key, Stem stem)
    {
        const std::size_t bytes = stemBytes(stem);
        if (bytes_ + bytes > maximumBytes_) {
            clear();
        }
        bytes_ += bytes;
        return stems_.emplace(std::move(key), std::make_shared<const Stem>(std::move(stem))).first->second;
    }

    std::size_t bytes() const { return bytes_; }

    void clear()
    {
        stems_.clear();
        bytes_ = 0;
    }

private:
    static std::size_t stemBytes(const Stem& stem)
    {
        return (stem.left.size() + stem.right.size()) * sizeof(float);
    }

    std::map<std::string, std::shared_ptr<const Stem>, std::less<>> stems_;
    std::size_t bytes_ = 0;
    std::size_t maximumBytes_;
};

} // namespace qv
