#pragma once

#include "QuorvalenAudio/Transcription/TakeTracker.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

/// Measures the attack of every note (spectral crest, how fast the high and the low band
/// decay, how far the level drops after its peak, how periodic the tracker found it) and marks
/// dead notes: those whose high frequencies die away faster than their low ones while the
/// tracker found them unclear. Only a take whose notes are mostly clear is marked. Pure
/// functions. [any thread]
namespace qv::DeadNoteFeatures {

inline constexpr float standardTakeClarity = 0.95f;
inline constexpr float clarityCeiling = 0.87f;
inline constexpr double decayDifferenceCeiling = -1.0; // dB

struct Features {
    double crest = 0;            // dB, peak over mean of the 45 to 2000 Hz band 30 ms in
    double highDecay = 0;        // dB, 300 to 2000 Hz from 10 to 70 ms after the onset
    double lowDecay = 0;         // dB, 40 to 300 Hz over the same span
    bool decayUnmeasured = true; // the decays could not be measured
    double drop = 0;             // dB from the attack's peak to the drop point
    double dropSpan = 0;         // seconds from the peak to the drop point
    float clarity = 1;           // median tracker clarity 30 to 150 ms in

    /// None when the decays are unmeasured; else whether the note sounds dead.
    std::optional<bool> isDead() const;
};

/// One record per note of `notes` (sorted by onset), in order.
std::vector<Features> measure(const std::vector<TranscribedNote>& notes, std::span<const float> signal,
                              std::span<const TakeTracker::Frame> profile, double sampleRate);

/// The clarity three quarters up the notes' clarities; 1 without notes.
float takeClarity(std::span<const Features> features);

struct Marking {
    std::vector<TranscribedNote> notes;
    std::int64_t muted = 0; // notes newly muted
};

/// Notes and features taken pairwise, as far as the shorter list goes.
Marking markDead(const std::vector<TranscribedNote>& notes, std::span<const Features> features);

struct Application {
    std::vector<TranscribedNote> notes;
    float takeClarity = 1;
};

/// Sorts, measures, and marks the dead notes when the take clarity reaches `minimumTakeClarity`.
Application apply(const std::vector<TranscribedNote>& notes, std::span<const float> signal,
                  std::span<const TakeTracker::Frame> profile, double sampleRate,
                  float minimumTakeClarity = standardTakeClarity);

} // namespace qv::DeadNoteFeatures
