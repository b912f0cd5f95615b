/*
 * Keeps at most one stem per name and hands it back only when the key matches too. The byte total
 * in heldBytes_ follows each change to entries_, and the entry stored longest ago goes first when
 * room is needed, since a lookup does not move an entry. The use marks form a cycle: resetReused
 * clears them, lookup sets them, and dropUnused removes the entries without one.
 */
#include "QuorvalenBacking/Render/StemCache.h"

#include <algorithm>

namespace qv {

const std::int64_t StemCache::defaultByteCap =
    StemCache::byteCapFor(BackingRenderer::maximumSongSeconds, 48000);

std::shared_ptr<const Stem> StemCache::lookup(const std::string& name, const Key& key)
{
    const std::lock_guard guard(lock_);
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    if (found == entries_.end() || found->key.index() != key.index() || !(found->key == key))
        return nullptr;
    ++reused_;
    found->used = true;
    // The caller shares ownership, so the stem outlives a later eviction.
    return found->stem;
}

void StemCache::store(const std::string& name, Key key, std::shared_ptr<const Stem> stem)
{
    const std::int64_t bytes = bytesOf(*stem);
    const std::lock_guard guard(lock_);
    const auto old =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    if (old != entries_.end()) {
        heldBytes_ -= bytesOf(*old->stem);
        entries_.erase(old);
    }
    // The old entry of this name is already gone, so an oversized stem leaves the name absent.
    // Going on would empty the cache for nothing.
    if (bytes > byteCap_)
        return;
    // With a cap of 100, entries of 40, 30 and 20 bytes and 50 to add, dropping the 40 is enough:
    // 50 + 50 does not exceed 100.
    while (heldBytes_ + bytes > byteCap_ && !entries_.empty()) {
        heldBytes_ -= bytesOf(*entries_.front().stem);
        entries_.pop_front();
    }
    heldBytes_ += bytes;
    entries_.push_back({name, std::move(key), std::move(stem)});
}

int StemCache::reused() const
{
    const std::lock_guard guard(lock_);
    return reused_;
}

void StemCache::resetReused()
{
    const std::lock_guard guard(lock_);
    reused_ = 0;
    for (Entry& entry : entries_)
        entry.used = false;
}

void StemCache::dropUnused()
{
    const std::lock_guard guard(lock_);
    std::erase_if(entries_, [this](const Entry& entry) {
        // The predicate runs once per entry, so the bytes of a dropped stem are subtracted once.
        if (!entry.used)
            heldBytes_ -= bytesOf(*entry.stem);
        return !entry.used;
    });
}

std::int64_t StemCache::heldBytes() const
{
    const std::lock_guard guard(lock_);
    return heldBytes_;
}

std::size_t StemCache::entryCount() const
{
    const std::lock_guard guard(lock_);
    return entries_.size();
}

std::int64_t StemCache::bytesOf(const Stem& stem)
{
    return static_cast<std::int64_t>((stem.left.size() + stem.right.size()) * sizeof(float));
}

} // namespace qv
