#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace qv {

/// Values kept by name up to a number of bytes (each value's `bytes()`): a value that would
/// pass the bound empties the cache first, so that a kit naming thousands of files, or songs
/// rendered one after another, never hold more than the bound (or the one value larger than
/// it). The values are shared, so that a caller reads one without copying it and keeps it when
/// the cache is emptied meanwhile. [caller's thread]
template <class Value> class BoundedCache {
public:
    explicit BoundedCache(std::size_t maximumBytes) : maximumBytes_(maximumBytes) {}

    std::shared_ptr<const Value> find(std::string_view key) const
    {
        const auto found = values_.find(key);
        return found == values_.end() ? nullptr : found->second;
    }

    /// Keeps `value` under `key` (which must not be kept yet) and answers the kept value.
    std::shared_ptr<const Value> insert(std::string key, Value value)
    {
        const std::size_t bytes = value.bytes();
        if (bytes_ + bytes > maximumBytes_) {
            clear();
        }
        bytes_ += bytes;
        return values_.emplace(std::move(key), std::make_shared<const Value>(std::move(value))).first->second;
    }

    std::size_t bytes() const { return bytes_; }

    void clear()
    {
        values_.clear();
        bytes_ = 0;
    }

private:
    std::map<std::string, std::shared_ptr<const Value>, std::less<>> values_;
    std::size_t bytes_ = 0;
    std::size_t maximumBytes_;
};

} // namespace qv
