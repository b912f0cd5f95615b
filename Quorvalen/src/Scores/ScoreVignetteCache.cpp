/*
 * Keeps images in a map beside a list of keys ordered by last use. Each entry holds the iterator
 * of its key in that list, so both must change together; cached and store move a key to the front,
 * while earlier leaves the order alone.
 */
#include "Scores/ScoreVignetteCache.h"

namespace qv {

ScoreVignetteCache& ScoreVignetteCache::shared()
{
    static ScoreVignetteCache cache;
    return cache;
}

std::optional<QImage> ScoreVignetteCache::cached(const Key& key)
{
    const auto found = images_.find(key);
    if (found == images_.end())
        return std::nullopt;
    // splice moves the node without invalidating its iterator, so the one held by the entry stays
    // valid.
    recency_.splice(recency_.begin(), recency_, found->second.use);
    return found->second.image;
}

std::optional<QImage> ScoreVignetteCache::earlier(const Key& key) const
{
    for (const Key& used : recency_) {
        if (used.score == key.score && used.shown == key.shown && used.modified != key.modified)
            return images_.at(used).image;
    }
    return std::nullopt;
}

std::optional<QImage> ScoreVignetteCache::render(const Score& score, const Key& key, const Renderer& renderer,
                                                 qreal width)
{
    if (score.isEmpty() || !renderer)
        return std::nullopt;
    const Drawing drawing = renderer(score, key.shown, width);
    std::optional<QImage> image = drawing ? drawing() : std::nullopt;
    if (!image || image->isNull())
        return std::nullopt;
    store(key, *image);
    return image;
}

void ScoreVignetteCache::store(const Key& key, const QImage& image)
{
    if (const auto found = images_.find(key); found != images_.end()) {
        recency_.erase(found->second.use);
        images_.erase(found);
    }
    recency_.push_front(key);
    images_.emplace(key, Entry{image, recency_.begin()});
    // With a capacity of 2, storing A and B, reading A, then storing C drops B. The map entry goes
    // first, since its key is read from the list's last node.
    while (images_.size() > capacity_) {
        images_.erase(recency_.back());
        recency_.pop_back();
    }
}

} // namespace qv
