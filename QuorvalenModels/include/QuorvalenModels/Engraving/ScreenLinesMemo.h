#pragma once

#include "QuorvalenModels/Engraving/ScoreSystem.h"
#include "QuorvalenModels/Storage/Uuid.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace qv {

class Score;

/// Remembers which measures share each screen line of a view, so that planning (which
/// builds a spacing map of the whole score) runs once per change of score, version,
/// width or drum visibility rather than on every layout pass. [main thread]
class ScreenLinesMemo {
public:
    struct Key {
        Uuid score;
        double version = 0; ///< changes whenever the score's content changes
        int width = 0;      ///< line width in points, truncated
        bool drums = true;

        /// Equal when every field is; a version that is not a number equals nothing.
        friend bool operator==(const Key& a, const Key& b)
        {
            return a.score == b.score && a.version == b.version && a.width == b.width && a.drums == b.drums;
        }
        /// The key of a layout at a width in points, truncated.
        static Key of(const Uuid& score, double version, double width, bool drums);
    };

    using Groups = std::optional<std::vector<MeasureRange>>;

    /// The stored groups when `key` matches the last one, else the result of `compute`,
    /// stored with the key (absent results too).
    const Groups& lineGroups(const Key& key, const std::function<Groups()>& compute);

    /// Per measure from 1 up to the last one holding a note end: its width along the
    /// spacing axis (spaced seconds for written scores, seconds otherwise) and how far
    /// notes begun in it sound past its closing bar line.
    static std::vector<std::pair<double, double>>
    measureExtents(const Score& score, const ScoreSystem::Spellings* spellings = nullptr);

private:
    std::optional<Key> key_;
    Groups groups_;
};

} // namespace qv
