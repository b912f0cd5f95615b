#pragma once

#include "QuorvalenAudio/Transcription/NoteSegmenter.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qv {

/// Where a take's pitch clarity dips between two clear stretches, as a bass string stopped and
/// struck again leaves it, and what pitch follows. Clarities of the windows on a fixed hop are
/// estimated on first use and kept, so neighbouring places share them. One caller at a time.
class ClarityDips {
public:
    struct Dip {
        float before = 0;  // highest clarity 60 to 30 ms before (in steps of 12 to 6)
        float minimum = 1; // lowest clarity from 4 steps before to 8 after
        float after = 0;   // highest clarity 12 to 24 steps after
        float depth() const { return std::min(before, after) - minimum; }
    };

    struct Reading {
        std::vector<double> pitches; // fractional MIDI, sorted
        double median = 0;
        std::int64_t note = 0;
        std::int64_t cents = 0;
        float clarity = 0; // the upper middle of the readings' clarities

        /// The note this reading adds, with the reading's clarity as its confidence.
        TranscribedNote newNote(double onset, double duration, float velocity) const;
    };

    /// Windows of `window` seconds, clarities on a hop of `step` seconds; the take must be
    /// longer than one window.
    ClarityDips(std::span<const float> samples, double sampleRate, double window, double step);

    std::int64_t windowLength() const { return window_; }
    /// The RMS of one window from `time` less half a window (clipped to the take; 0 when empty).
    double loudness(double time) const;
    /// The clarity of the window centred nearest before `time` (searched from 40 Hz); 0 outside.
    float clarity(double time);
    Dip dipAt(double time, double step);
    /// Five pitch readings 20 to 60 ms after `time`, above `threshold` and from
    /// `lowestFrequency`; none unless three of them agree within half a semitone on a note of
    /// `range`.
    std::optional<Reading> readPitch(double time, double lowestFrequency, float threshold, double referenceA4,
                                     NoteSegmenter::PitchRange range) const;

private:
    std::span<const float> samples_;
    double rate_;
    std::int64_t window_;
    std::int64_t hop_;
    std::vector<float> clarities_; // NaN until estimated
};

} // namespace qv
