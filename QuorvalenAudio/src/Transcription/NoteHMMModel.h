#pragma once

#include "QuorvalenAudio/Transcription/NoteHMM.h"

#include <vector>

namespace qv::NoteHMM {

// What the model reads of a take before decoding: its levels of reference, the onset
// evidence and the transient measure of every frame.
struct Evidence {
    double firstTime = 0;
    double hop = 0;
    double peak = 0;
    double silenceLevel = 0;
    double loudLevel = 0;
    double muteLevel = 0;
    std::vector<double> onset;     // U, per frame
    std::vector<double> transient; // τ, per frame
};

// At least two frames with rising times.
Evidence measureEvidence(std::span<const TakeTracker::Frame> frames, std::span<const Onset> onsets,
                         const Configuration& configuration);

// The frame of a time: rounded to the nearest, halves away from zero, held within the frames.
int frameOf(double time, double firstTime, double hop, int frameCount);

// States: silence, the muted note, then for each pitch index p three attacks and a sustain.
inline constexpr int silenceState = 0;
inline constexpr int mutedState = 1;
inline int attackState(int p, int stage)
{
    return 2 + 4 * p + stage;
}
inline int sustainState(int p)
{
    return 5 + 4 * p;
}
inline bool isFirstAttack(int state)
{
    return state >= 2 && (state - 2) % 4 == 0;
}
inline bool isSustain(int state)
{
    return state >= 2 && (state - 2) % 4 == 3;
}
inline int pitchIndexOf(int state)
{
    return (state - 2) / 4;
}

// The notes of a decoded state sequence, in time order.
std::vector<TranscribedNote> readNotes(std::span<const TakeTracker::Frame> frames,
                                       const std::vector<int>& states, const Evidence& evidence, int lowest,
                                       int highest);

} // namespace qv::NoteHMM
