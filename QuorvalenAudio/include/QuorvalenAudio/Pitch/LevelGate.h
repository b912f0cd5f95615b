#pragma once

#include <limits>

namespace qv {

// Decides, hop by hop, where a note starts and whether the analysis window still holds sound.
// A note starts where a hop is much louder than both hops before it (a deep note's period is
// longer than a hop, so its hops alternate in level by the attack of each period); while it
// rings the gate
// follows its own decay (a fixed range under its loudest hop) down to an absolute floor, and
// stays above the steady background (noise, hum) learned while no note rings.
// Allocation-free. [one thread at a time]
class LevelGate {
public:
    // RMS levels, full scale 1.
    static constexpr double absoluteFloor = 0.001; // -60 dBFS
    static constexpr double decayRange = 0.01;     // 40 dB under the note's loudest hop
    static constexpr double onsetRise = 2.0;       // +6 dB from one hop to the next
    // An onset whose previous hop lies this far under it (-20 dB) follows near silence.
    static constexpr double quietBefore = 0.1;
    static constexpr double backgroundMargin = 2.0;
    // How fast the learned background may rise, in dB a second (it falls at once).
    static constexpr double backgroundRiseDecibels = 40.0;

    struct Verdict {
        bool onset = false;
        // The onset's previous hop was at most `quietBefore` of it: what came before has no
        // say in a window that reaches back over that hop.
        bool isAfterQuiet = false;
        bool isSilent = true;
    };

    explicit LevelGate(double hopSeconds);

    // One hop: the RMS of the newest hop and of the whole window; `isBackground` says that
    // the window held no note of its own (no pitch, or hum), so that its level may teach the
    // background.
    Verdict update(double hopLevel, double windowLevel, bool isBackground) noexcept;
    bool isNoteRinging() const noexcept { return isNoteRinging_; }
    double threshold() const noexcept;
    void reset() noexcept;

private:
    double backgroundRise_;
    double background_ = absoluteFloor / backgroundMargin;
    // The first hop heard is no onset: what sounds when listening starts (hum, a ringing
    // string) has no attack to find.
    double previousHop_ = std::numeric_limits<double>::infinity();
    double earlierHop_ = 0; // the hop before the previous one
    double notePeak_ = 0;
    bool isNoteRinging_ = false;
};

} // namespace qv
