#pragma once

namespace qv {

/// How much the arrangement is played like a band rather than a grid.
struct Humanize {
    /// Seconds between two successive notes of a chord.
    double strumSeconds = 0;
    /// Amplitude of each note's random timing, in seconds.
    double strumJitterSeconds = 0;
    /// Velocity added to a chord's top note.
    int topVoiceBoost = 0;
    /// Velocity taken from a chord's other notes.
    int innerVoiceCut = 0;
    /// Amplitude of the random velocity.
    int velocityJitter = 0;
    /// How far the accompaniment follows the drummer's timing; 0 or less is not at all.
    double followDrummer = 0;
    /// The bass locks to the drummer's kicks and feel.
    bool bassist = false;

    bool operator==(const Humanize&) const = default;

    /// What every song is played with.
    static constexpr Humanize standard() { return {0.003, 0.001, 8, 4, 5, 0.7, true}; }
};

} // namespace qv
