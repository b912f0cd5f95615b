#pragma once

#include "QuorvalenAudio/Pitch/Decimator.h"
#include "QuorvalenAudio/Pitch/HarmonicFit.h"
#include "QuorvalenAudio/Pitch/LevelGate.h"
#include "QuorvalenAudio/Pitch/MainsHum.h"
#include "QuorvalenAudio/Pitch/NoteMemory.h"
#include "QuorvalenAudio/Pitch/PhaseRefiner.h"
#include "QuorvalenAudio/Pitch/PitchDSP.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace qv {

// What one analysis of the latest window found.
struct PitchReading {
    bool isSilent = false;                    // the level is not above the gate
    std::optional<PitchDSP::Result> estimate; // this window's own estimate; none when not periodic
    // What the tuner shows: the held note's smoothed frequency (Hz), none for no note.
    std::optional<double> frequency;
};

// The tuner's analysis of a live input: brings the input to at most 48 kHz (so that the
// 4096-sample window holds two periods of B0 at every device rate), takes mains hum out once
// heard, keeps the latest window and, every hop, gates it by level and estimates its pitch.
// The shown frequency comes from the memory of the note that holds (while its estimates are
// fitted to the harmonics of all that was heard of it, the latest of them), refined from the
// phases of its harmonics over a longer stretch once it has held a moment; after an onset,
// nothing new is shown until the window holds what follows it alone, near silence aside (the
// previous note stays meanwhile, and stays on when the onset kept its pitch), and a note that
// stops being periodic is forgotten after `forgetSeconds`.
// Construction allocates; push never does. [one thread at a time]
class PitchAnalyzer {
public:
    static constexpr int windowFrames = 4096;
    static constexpr int hopFrames = 1024;
    static constexpr double highestAnalysisRate = 48000.0;
    static constexpr double minimumFrequency = 25.0;
    static constexpr double maximumFrequency = 500.0;
    static constexpr float clarityThreshold = 0.15f;
    // The least clarity of an estimate that may move a held note or show one without an onset.
    static constexpr float heldClarity = 0.5f;
    static constexpr double forgetSeconds = 0.3;
    // An estimate whose block also repeats at a half or a third of its period with at least
    // `heldClarity` stands for the held note when that note is the higher one. For
    // `attackSeconds` after an onset (or silence), before a note has settled, one that repeats
    // there with at least `attackShorterClarity` stands for the higher note: a string's attack
    // may repeat over two or three periods at first, while a settled note matches far less at
    // half its period.
    static constexpr double attackSeconds = 0.3;
    static constexpr float attackShorterClarity = 0.4f;
    // Not so when the block's mismatch at the shorter period is more than `steadyResidueRatio`
    // times its mismatch at its own: an attack's undertone and thump leave its own period
    // imperfect too (the mismatches of slaps and of plucks over hum stay within about 15 times
    // each other), while a steady note whose fundamental is weak against its harmonics repeats
    // there almost perfectly (75 times and more); nor when the note held is the lower one.
    static constexpr float steadyResidueRatio = 30.0f;

    // `knownMains`: the mains found by an earlier analysis of the same input, whose hum is
    // then taken out from the start.
    explicit PitchAnalyzer(double inputRate, std::optional<double> knownMains = std::nullopt);

    double inputRate() const { return inputRate_; }
    double analysisRate() const { return inputRate_ / decimator_.factor(); }
    // The mains whose hum is taken out, once found.
    std::optional<double> mains() const noexcept { return hum_.mains(); }

    // Feeds input samples; calls onReading(const PitchReading&) after every hop.
    template <typename OnReading> void push(const float* input, int count, OnReading&& onReading)
    {
        while (count > 0) {
            const int chunk = count < chunkFrames ? count : chunkFrames;
            const int produced = decimator_.process(input, chunk, scratch_.data());
            for (int i = 0; i < produced; ++i)
                if (append(hum_.filter(scratch_[static_cast<std::size_t>(i)])))
                    onReading(analyse());
            input += chunk;
            count -= chunk;
        }
    }

    // Forgets everything: the window, the filter history, the levels and the note.
    void reset();
    // After a gap in the input: forgets the window and gives no reading until it is full
    // again, since a window spliced from two moments has no pitch; the held note and the
    // levels stay.
    void restartAfterGap();

private:
    static constexpr int chunkFrames = 512;
    // Hops after the fitted window reaches the refinement's length that estimates are still
    // fitted: the refinement's first reading comes about then.
    static constexpr int fitAfterLongestHops = 2;
    // How far the refinement of a note that moves must lag the latest window's reading for
    // the reading to follow the window (a glide), and how near it must come again to take
    // over from it (or from the fit, when it first reads a note); the small moves of a
    // decaying string or of hum beating with a partial stay the refinement's.
    static constexpr double followCents = 3.0;
    static constexpr double handOverCents = 0.3;
    // Early in a note, an estimate at least `slideCents` from the one a hop before, followed by
    // one that moves at most `restShare` as far, is a slide into the note come to rest (the
    // fret below still sounding in the earlier windows).
    static constexpr double slideCents = 10.0;
    static constexpr double restShare = 0.25;
    // How far an estimate of hum heard alone may lie from the one a hop before.
    static constexpr double humSteadyCents = 2.0;
    // Hum that begins after silence (or over a note) starts like a note, yet unlike a string it
    // never decays: a sound on the mains series whose level, over whole periods of the mains,
    // holds within `steadyHumDecibels` from hop to hop is hum heard alone, however loud it rose.
    // A plucked string falls by more than that in every hop. The level is judged over the
    // latest `MainsHum::confirmSeconds` at most, from the second hop after an onset on.
    static constexpr double steadyHumDecibels = 0.05;
    static constexpr std::size_t steadyCapacity = 16;
    void clearWindow();
    bool append(float sample) noexcept;
    PitchReading analyse();
    // `earlier`: an estimate of the window a hop back, given when it may confirm this one.
    std::optional<double> shownAfter(const LevelGate::Verdict& verdict,
                                     const std::optional<PitchDSP::Result>& estimate, bool isHum,
                                     const std::optional<PitchDSP::Result>& earlier);
    std::optional<double> refined(std::optional<double> shown) noexcept;
    void takeUpAfterOnset(double frequency) noexcept;
    // An estimate of the note refined over the window, while the refinement has none; none
    // when the fit cannot refine it.
    std::optional<double> fitted(double note) noexcept;
    // Whether the sound since the last onset, on the series of `mains` (none: off the series),
    // holds its level as hum does; takes this hop's level in.
    bool holdsLevelAsHum(std::optional<double> mains) noexcept;
    // The mean square of the latest hop over as many whole periods of `mains` as it holds.
    double wholePeriodsLevel(double mains) const noexcept;
    // Whether this hop's estimate, were it on the mains series, moved too far to be hum.
    bool isFallingThroughSeries(const std::optional<PitchDSP::Result>& estimate) const noexcept;
    // Whether an accepted estimate of the note (Hz) shows a slide into it come to rest.
    bool hasSlid(double note) noexcept;
    // The note an accepted estimate stands for; none while it is an attack's undertone.
    std::optional<double> noteOf(const PitchDSP::Result& estimate) noexcept;
    std::span<const float> pitchWindow() const noexcept;
    // The pitch window as it was a hop ago.
    std::span<const float> previousPitchWindow() const noexcept;

    double inputRate_;
    Decimator decimator_;
    std::vector<float> scratch_;
    // The latest PhaseRefiner::windowFrames samples and a hop before them, oldest first.
    std::vector<float> window_;
    int sinceAnalysis_ = 0;
    int untilFull_ = 0; // samples still to come before the next reading counts
    int heardHops_ = 0; // hops in the window since it was last cleared, up to the refinement's
    MainsHum hum_;
    LevelGate gate_;
    NoteMemory memory_;
    PhaseRefiner refiner_;
    HarmonicFit fit_;
    bool isRefining_ = false;          // the last reading was the refinement's
    bool isFollowingMove_ = false;     // …or the latest window's, the note having moved
    bool isHandingOver_ = false;       // the refinement has not yet agreed with the fit
    std::optional<double> latestNote_; // the note this hop's estimate stands for, Hz
    std::size_t refinedGeneration_ = 0;
    std::optional<double> previousNote_;     // shown while a new note settles
    int settlingHops_ = 0;                   // hops until the window holds the new note alone
    bool isAfterOnset_ = false;              // the first estimate after an onset is still to come
    std::optional<double> settlingEstimate_; // the last settling hop's estimate, Hz
    bool isSettlingBeforeOnset_ = false;     // …whose window reached back before the onset's hop
    int missingHops_ = 0;                    // hops since the last estimate of the note
    int forgetHops_;
    int attackHops_;
    int sinceOnsetHops_;            // hops since the last onset or silence, up to `attackHops_`
    int attackHopsInWindow_ = 0;    // hops until the pitch window has left the last onset's hop
    bool isAttackInMemory_ = false; // the memory holds estimates of windows before the onset's hop
    bool isListeningStart_ = false; // …and that hop is the first one heard
    // The latest accepted estimate of a window after the onset's hop (Hz), how far it moved
    // from the one before when that was `slideCents` or more (else 0), and the hops since a
    // slide came to rest, up to the refinement's window.
    std::optional<double> lastEstimate_;
    double jumpCents_ = 0;
    double heardEstimate_ = 0; // the last hop's estimate (Hz), 0 for none
    int sinceSlideHops_ = 0;
    // The levels of the latest hops on one mains series since the last onset, at most
    // `steadyHops_` of them, oldest overwritten first.
    std::array<double, steadyCapacity> steadyLevels_{};
    std::size_t steadyHops_;
    std::size_t steadyCount_ = 0;
    std::size_t nextSteady_ = 0;
    double steadyMains_ = 0;
};

} // namespace qv
