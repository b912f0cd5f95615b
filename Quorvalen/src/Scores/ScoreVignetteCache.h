#pragma once

#include "QuorvalenModels/Engraving/TranscriptionDisplay.h"
#include "QuorvalenModels/Score/Score.h"

#include <QImage>

#include <functional>
#include <list>
#include <map>
#include <optional>
#include <tuple>

namespace qv {

// The page images of the library's thumbnails. An image is kept under its score,
// the score's modification date and the display, so a saved score gets a fresh
// image; the least recently used images go once the cache is full.
// [main thread]
class ScoreVignetteCache {
public:
    struct Key {
        Uuid score;
        Timestamp modified;
        TranscriptionDisplay display = TranscriptionDisplay::both;

        static Key of(const Score& score, TranscriptionDisplay display)
        {
            return {score.id(), score.modified, display};
        }
        friend auto operator<=>(const Key& a, const Key& b)
        {
            return std::tie(a.score, a.modified, a.display) <=> std::tie(b.score, b.modified, b.display);
        }
        friend bool operator==(const Key&, const Key&) = default;
    };
    // Engraves the first lines of a score at a page width; none when it cannot.
    using Renderer = std::function<std::optional<QImage>(const Score&, TranscriptionDisplay, qreal width)>;

    // Far more than a screen of cards, far less than memory: a page image at the
    // card size is a few hundred kilobytes.
    static constexpr std::size_t defaultCapacity = 200;

    explicit ScoreVignetteCache(std::size_t capacity = defaultCapacity) : capacity_(capacity) {}
    static ScoreVignetteCache& shared();

    std::optional<QImage> cached(const Key& key);
    // Renders with `renderer` and keeps the image; none for a score without notes
    // or when the renderer gives nothing.
    std::optional<QImage> render(const Score& score, const Key& key, const Renderer& renderer, qreal width);
    std::size_t size() const { return images_.size(); }

private:
    using Recency = std::list<Key>;
    struct Entry {
        QImage image;
        Recency::iterator use;
    };

    std::size_t capacity_;
    std::map<Key, Entry> images_;
    Recency recency_; // most recent first
};

} // namespace qv
