#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

/// A stretch of the written time line played at a place of the played time line.
struct PlayedSegment {
    double writtenStart = 0;
    double playedStart = 0;
    double duration = 0;
    std::optional<std::string> label{};
    std::int64_t pass = 1;

    friend bool operator==(const PlayedSegment&, const PlayedSegment&) = default;
};

/// A score laid out in the order of its performance, by its marks or, without marks, by
/// its song form. [any thread]
class ScorePlayedOrder {
public:
    /// The most measures the marks may unfold to; it also stops cycling marks.
    static constexpr std::size_t measureLimit = 4000;

    explicit ScorePlayedOrder(const Score& score);
    /// The marks path, from a list of played measure numbers.
    static ScorePlayedOrder fromPlayedMeasures(const std::vector<std::int64_t>& measures,
                                               double measureLength, const Score& score);

    /// The played score: notes and drum hits at their played times.
    const Score& score() const { return score_; }
    const std::vector<PlayedSegment>& segments() const { return segments_; }
    /// The segments as passages of the song read: the segments themselves, except that the
    /// identity's single stretch is cut where a rehearsal text (with marks) or a section
    /// (without marks) begins, each piece labelled by what is in force there. Sections of
    /// one pass each change nothing in the order, yet the song still reads as its sections.
    std::vector<PlayedSegment> passageSegments() const;
    bool isIdentity() const { return isIdentity_; }

    double writtenTime(double playedTime) const;
    std::optional<double> firstPlayedTime(double writtenTime) const;
    std::optional<PlayedSegment> segment(double playedTime) const;

private:
    ScorePlayedOrder(Score score, std::vector<PlayedSegment> segments, bool isIdentity);
    static ScorePlayedOrder identity(const Score& score);
    static ScorePlayedOrder fromSections(const Score& score, double measureLength);

    Score score_;
    std::vector<PlayedSegment> segments_;
    bool isIdentity_;
};

} // namespace qv
