#pragma once

#include "QuorvalenAudio/Transcription/TakeTracker.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>

// The measurements the tracker and its refinement share, on a profile of n > 0 frames.
namespace qv::TakeTracker::Rules {

/// Fewer frames than this are no take to work on.
inline constexpr std::size_t fewestFrames = 11;
/// Frames at least this clear may show a fundamental under a note read a harmonic too high.
inline constexpr float faintClarity = 0.1f;
/// The early frames of a note, where a bright fundamental shows before the harmonics take over.
inline constexpr double earlyFrom = 0.005;
inline constexpr double earlyTo = 0.08;

/// The frame nearest to time t (halves away from zero), clamped to the profile.
std::size_t indexOf(std::span<const Frame> frames, double hop, double t);

/// The highest level of frames lo … hi (both clamped to the profile); −120 when hi < lo.
double highestLevel(std::span<const Frame> frames, std::size_t lo, std::size_t hi);

/// The highest level from index(t) to index(t + 0.12).
double peakAfter(std::span<const Frame> frames, double hop, double t);

/// The upper median of the clear pitches of frames lo … hi; none with fewer than two.
std::optional<double> medianPitch(std::span<const Frame> frames, std::ptrdiff_t lo, std::ptrdiff_t hi,
                                  float clarityFloor);

struct Harmonic {
    int number = 0;
    double midi = 0; // the pitch of the frame that showed the fundamental
};

/// The lowest harmonic (3 to 8, not the octave) that puts `pitch` within 0.45 semitone above
/// one of the candidate frames, the clearest frame among equals.
template <typename Frames> std::optional<Harmonic> harmonicBelow(double pitch, const Frames& candidates);

struct Burst {
    double length = 0; // seconds from the first to the last frame within 15 dB of the peak
    float clarity = 0; // highest clarity of the early frames within 6 dB of the peak
};

/// The burst of an onset t over frames lo … hi whose highest level is `peak`.
Burst burstOf(std::span<const Frame> frames, std::size_t lo, std::size_t hi, double t, double peak);

bool isMuted(const Burst& burst, double peak, double medianPeak, const Configuration& c);

/// "salve %.0f ms, clarté %.2f, pic %.1f dB (médiane %.1f)".
std::string burstText(const Burst& burst, double peak, double medianPeak);

/// (peak − reference) / 30 + 1, clamped to 0.1 … 1.
float velocityOf(double peak, double reference);

struct Rise {
    double decibels = 0;
    std::size_t from = 0; // the frame holding the lowest level
};

/// The rise of frame i over the lowest level of the riseSpan before it.
Rise riseAt(std::span<const Frame> frames, std::size_t i, const Configuration& c);

/// The first frame after i that does not rise above the one before it.
std::size_t pastRise(std::span<const Frame> frames, std::size_t i);

template <typename Frames> std::optional<Harmonic> harmonicBelow(double pitch, const Frames& candidates)
{
    std::optional<Harmonic> chosen;
    float chosenClarity = 0;
    for (const Frame& frame : candidates) {
        const double d = pitch - *frame.midi;
        for (int h = 3; h <= 8; ++h) {
            if (std::abs(d - 12 * std::log2(static_cast<double>(h))) > 0.45)
                continue;
            if (!chosen || h < chosen->number || (h == chosen->number && frame.clarity > chosenClarity)) {
                chosen = Harmonic{h, *frame.midi};
                chosenClarity = frame.clarity;
            }
        }
    }
    return chosen;
}

} // namespace qv::TakeTracker::Rules
