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
// the score's modification date and what it shows, so a saved score or another
// notation or drums choice gets a fresh image; the least recently used images go
// once the cache is full.
// [main thread]
class ScoreVignetteCache {
public:
    // What a thumbnail engraves: the notation, and whether the drum hits are drawn.
    struct Shown {
        TranscriptionDisplay display = TranscriptionDisplay::both;
        bool drums = true;

        friend auto operator<=>(const Shown&, const Shown&) = default;
    };
    struct Key {
        Uuid score;
        Timestamp modified;
        Shown shown;

        // A score without drum hits looks the same either way: one image serves both.
        static Key of(const Score& score, Shown shown)
        {
            shown.drums = shown.drums && !score.drums.empty();
            return {score.id(), score.modified, shown};
        }
        friend auto operator<=>(const Key& a, const Key& b)
        {
            return std::tie(a.score, a.modified, a.shown) <=> std::tie(b.score, b.modified, b.shown);
        }
        friend bool operator==(const Key&, const Key&) = default;
    };
    // Engraves the first lines of a score at a page width in two steps: the renderer lays
    // them out [any thread] and gives the drawing, which paints them [main thread]; either
    // gives none when it cannot.
    using Drawing = std::function<std::optional<QImage>()>;
    using Renderer = std::function<Drawing(const Score&, const Shown&, qreal width)>;

    // Far more than a screen of cards, far less than memory: a page image at the
    // card size is a few hundred kilobytes.
    static constexpr std::size_t defaultCapacity = 200;

    explicit ScoreVignetteCache(std::size_t capacity = defaultCapacity) : capacity_(capacity) {}
    static ScoreVignetteCache& shared();

    std::optional<QImage> cached(const Key& key);
    // The most recently used image of the same score and the same showing under another
    // modification date: what a card rebuilt after a save shows until its new image comes.
    std::optional<QImage> earlier(const Key& key) const;
    // Renders with `renderer`, both steps here, and keeps the image; none for a score
    // without notes or when the renderer gives nothing.
    std::optional<QImage> render(const Score& score, const Key& key, const Renderer& renderer, qreal width);
    // Keeps an image rendered elsewhere.
    void store(const Key& key, const QImage& image);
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
