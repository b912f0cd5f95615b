/*
 * Finds the most likely sequence of note states for a take of analysed frames and turns it into
 * notes, by the Viterbi method in log probabilities. Levels, onset evidence and transients are
 * measured once for the whole take, then the decoder goes forward frame by frame, remembering the
 * best predecessor of each state, and walks back from the best final state. The resulting state
 * path is read twice, once for the notes and once for a text with one character per frame. The
 * measuring must come first, because both the scores and the notes depend on it.
 */
#include "QuorvalenAudio/Transcription/NoteHMM.h"

#include "Transcription/NoteHMMModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace qv::NoteHMM {

namespace {

constexpr double impossible = -std::numeric_limits<double>::infinity();

double logOrFloor(double x)
{
    // The floor, about -27.6, keeps the cost of "no onset" finite when the onset probability is 1.
    return x < 1e-12 ? std::log(1e-12) : std::log(x);
}

// The best of a state's candidates, in the order they are offered; a later one replaces the
// best only when strictly greater, or on a tie too when offered as `winsTies`.
struct Best {
    double score = impossible;
    int from = -1;

    void offer(double candidate, int state, bool winsTies = false)
    {
        // The first offer is taken even at a score of minus infinity, so a state that was offered
        // anything has a predecessor.
        if (from < 0 || candidate > score || (winsTies && candidate == score)) {
            score = candidate;
            from = state;
        }
    }
};

class Decoder {
public:
    Decoder(std::span<const TakeTracker::Frame> frames, const Evidence& evidence, int lowest, int highest,
            const Configuration& c)
        : frames_(frames), evidence_(evidence), c_(c), lowest_(lowest), pitches_(highest - lowest + 1),
          states_(4 * pitches_ + 2)
    {
        lUniform_ = std::log(1.0 / pitches_);
        lEnd_ = std::log(c.noteEndProbability);
        lGo_ = std::log(1 - c.noteEndProbability);
        // Staying has probability 1 - 1/m, which gives a mean stay of m frames: with a mean of 10,
        // staying has 0.9 and leaving 0.1.
        lMuteStay_ = std::log(1 - 1 / c.muteMeanFrames);
        lMuteLeave_ = std::log(1 / c.muteMeanFrames);
        // A legato probability of 0 becomes a cost of about -691 rather than minus infinity, so
        // the move stays possible in principle.
        lLegato_ = std::log(std::max(c.legatoProbability, 1e-300));
    }

    // The most likely state of every frame and the score of that sequence.
    std::pair<std::vector<int>, double> run()
    {
        const auto count = frames_.size();
        // One row of predecessors per frame. Row 0 is never filled, since decoding starts at frame
        // 1.
        std::vector<std::int32_t> from(count * static_cast<std::size_t>(states_), -1);
        std::vector<double> previous(static_cast<std::size_t>(states_), impossible);
        std::vector<double> current(previous.size());
        // Only silence is possible at frame 0, so a path always begins there and the content of
        // that frame is not scored.
        previous[silenceState] = 0;
        for (std::size_t k = 1; k < count; ++k) {
            step(k, previous, current, from.data() + k * static_cast<std::size_t>(states_));
            std::swap(previous, current);
        }
        // A take may end in any state, even in the middle of an attack. On a tie the lowest state
        // number wins.
        const int last =
            static_cast<int>(std::max_element(previous.begin(), previous.end()) - previous.begin());
        std::vector<int> path(count, silenceState);
        path[count - 1] = last;
        // Row k tells which state at k - 1 led to the one chosen at k, so the path can only be
        // filled from the end backwards.
        for (std::size_t k = count - 1; k > 0; --k) {
            const std::int32_t before =
                from[k * static_cast<std::size_t>(states_) + static_cast<std::size_t>(path[k])];
            path[k - 1] = before < 0 ? silenceState : before;
        }
        return {path, previous[static_cast<std::size_t>(last)]};
    }

private:
    // The cost grows linearly with distance: 12 semitones cost the full amount per octave, 3
    // semitones a quarter of it.
    double jump(int p, int q) const { return c_.jumpCostPerOctave * std::abs(p - q) / 12.0; }

    // Fills the scores and predecessors of frame k from the scores of frame k - 1. The loop over q
    // inside the loop over p makes the work grow with the square of the number of pitches.
    void step(std::size_t k, const std::vector<double>& prev, std::vector<double>& score,
              std::int32_t* from) const
    {
        const double u = evidence_.onset[k];
        // An onset probability of 0 shuts every move that needs an onset, whereas the opposite
        // term is only floored.
        const double lu = u > 0 ? std::log(u) : impossible;
        const double lnu = logOrFloor(1 - u);
        const auto at = [&](int state) { return prev[static_cast<std::size_t>(state)]; };
        const auto keep = [&](int state, const Best& best, double emission) {
            score[static_cast<std::size_t>(state)] = best.score + emission;
            from[state] = best.from;
        };
        const std::vector<double> pitchTerms = pitchEmissions(k);
        const double tau = evidence_.transient[k] * c_.transientWeight;

        // Attack states are not offered here, so a note that has begun must pass through its three
        // attack frames and reach a sustain before it can fall silent.
        Best quiet;
        quiet.offer(at(silenceState) + lnu, silenceState);
        for (int q = 0; q < pitches_; ++q)
            quiet.offer(at(sustainState(q)) + lEnd_, sustainState(q));
        quiet.offer(at(mutedState) + lMuteLeave_, mutedState);
        keep(silenceState, quiet, silenceEmission(k));

        Best mute;
        mute.offer(at(silenceState) + lu, silenceState);
        // On a tie a muted note continues rather than starting anew from silence.
        mute.offer(at(mutedState) + lMuteStay_, mutedState, true);
        for (int q = 0; q < pitches_; ++q)
            mute.offer(at(sustainState(q)) + lGo_ + lu, sustainState(q));
        keep(mutedState, mute, muteEmission(k));

        for (int p = 0; p < pitches_; ++p) {
            const double pitch = pitchTerms[static_cast<std::size_t>(p)];
            Best first;
            first.offer(at(silenceState) + lu, silenceState);
            first.offer(at(mutedState) + lMuteLeave_ + lu, mutedState);
            // With q equal to p the jump costs nothing, which is how the same pitch is struck
            // again.
            for (int q = 0; q < pitches_; ++q)
                first.offer(at(sustainState(q)) + lGo_ + lu - jump(p, q), sustainState(q));
            // With a weight of 0.5 this factor runs from 0.5 on a steady frame to 1 on a fully
            // transient one, while the sustain's factor runs from 1 down to 0.5.
            const double attackEmission = pitch + std::log(tau + (1 - c_.transientWeight));
            keep(attackState(p, 0), first, attackEmission);
            // Each later stage has a single predecessor and no transition cost, so an attack takes
            // one frame per stage.
            for (int stage = 1; stage < 3; ++stage) {
                Best next;
                next.offer(at(attackState(p, stage - 1)), attackState(p, stage - 1));
                keep(attackState(p, stage), next, attackEmission);
            }
            keep(sustainState(p), bestIntoSustain(p, at, lnu), pitch + std::log(std::max(1 - tau, 1e-6)));
        }
    }

    // Chooses how pitch p comes to sound: out of its own attack, out of another pitch's attack if
    // the pitch may be decided late, by holding on, or by a legato slide from a near pitch.
    // Holding and sliding both pay for the absence of an onset, and holding wins ties.
    template <typename At> Best bestIntoSustain(int p, const At& at, double lnu) const
    {
        Best best;
        best.offer(at(attackState(p, 2)), attackState(p, 2));
        if (c_.decidePitchAfterAttack)
            for (int q = 0; q < pitches_; ++q)
                if (q != p)
                    best.offer(at(attackState(q, 2)) - jump(p, q), attackState(q, 2));
        best.offer(at(sustainState(p)) + lGo_ + lnu, sustainState(p), true);
        for (int d = 1; d <= c_.legatoMaxInterval; ++d) {
            if (p - d >= 0)
                best.offer(at(sustainState(p - d)) + lLegato_ + lnu, sustainState(p - d));
            if (p + d < pitches_)
                best.offer(at(sustainState(p + d)) + lLegato_ + lnu, sustainState(p + d));
        }
        return best;
    }

    double levelPenalty(double shortfall) const
    {
        // Levels on the right side of the reference cost nothing. Beyond it the cost is quadratic:
        // 6 dB at a softness of 3 costs 4.
        const double x = std::max(shortfall, 0.0) / c_.levelSoftness;
        return x * x;
    }

    std::vector<double> pitchEmissions(std::size_t k) const
    {
        const TakeTracker::Frame& frame = frames_[k];
        const double quiet = levelPenalty(evidence_.loudLevel - frame.level);
        // Without a clear pitch all pitches score alike, so the transitions alone decide between
        // them.
        std::vector<double> terms(static_cast<std::size_t>(pitches_), lUniform_ - quiet);
        if (!frame.midi || frame.clarity < c_.clarityFloor)
            return terms;
        const double clarity = frame.clarity;
        const double g = 1 / (c_.pitchSigma * std::sqrt(2 * std::numbers::pi));
        for (int p = 0; p < pitches_; ++p) {
            const double z = (*frame.midi - (lowest_ + p)) / c_.pitchSigma;
            // A mixture of a bell curve around the measured pitch, weighted by clarity, and an
            // even spread for the rest. At a clarity of 0.9, a tenth of the weight is shared
            // evenly, so one wrong reading cannot rule out a pitch.
            terms[static_cast<std::size_t>(p)] =
                std::log(std::max(1e-12, (1 - clarity) / pitches_ + g * clarity * std::exp(-0.5 * z * z)))
                - quiet;
        }
        return terms;
    }

    double silenceEmission(std::size_t k) const
    {
        return lUniform_ - levelPenalty(frames_[k].level - evidence_.silenceLevel);
    }

    double muteEmission(std::size_t k) const
    {
        const TakeTracker::Frame& frame = frames_[k];
        // The clearer the pitch, the less likely a muted note: a clarity of 0.9 leaves 0.1, and a
        // frame with no pitch leaves 1.
        const double q = frame.midi ? std::max(1.0 - frame.clarity, 1e-6) : 1.0;
        return std::log(q) + lUniform_ - levelPenalty(evidence_.muteLevel - frame.level);
    }

    std::span<const TakeTracker::Frame> frames_;
    // Held by reference, so the evidence and the configuration must outlive the decoder, as they
    // do in decode.
    const Evidence& evidence_;
    const Configuration& c_;
    int lowest_;
    int pitches_;
    int states_;
    double lUniform_ = 0;
    double lEnd_ = 0;
    double lGo_ = 0;
    double lMuteStay_ = 0;
    double lMuteLeave_ = 0;
    double lLegato_ = 0;
};

std::string pathText(const std::vector<int>& states)
{
    std::string text;
    for (const int state : states)
        text.push_back(state == silenceState ? '.'
                       : state == mutedState ? 'x'
                       : isSustain(state)    ? '='
                                             : '^');
    return text;
}

} // namespace

const Configuration& Configuration::standard()
{
    static const Configuration configuration;
    return configuration;
}

Result decode(std::span<const TakeTracker::Frame> frames, std::span<const Onset> onsets, int lowest,
              int highest, const Configuration& configuration)
{
    // The time test is negated so that a NaN step is refused along with a zero or negative one.
    // The step is later a divisor in frameOf.
    if (frames.size() < 11 || highest - lowest + 1 < 2 || !(frames[1].time - frames[0].time > 0))
        return {};
    const Evidence evidence = measureEvidence(frames, onsets, configuration);
    Decoder decoder(frames, evidence, lowest, highest, configuration);
    const auto [states, score] = decoder.run();
    return {readNotes(frames, states, evidence, lowest, highest), pathText(states), score, evidence.onset};
}

} // namespace qv::NoteHMM
