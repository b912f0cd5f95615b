#include "QuorvalenAudio/Pitch/PitchAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv {

namespace {

bool isWithin(double frequency, double other, double cents)
{
    return std::fabs(1200.0 * std::log2(frequency / other)) <= cents;
}

bool isSameNote(double frequency, double other)
{
    return isWithin(frequency, other, NoteMemory::sameNoteCents);
}

double meanSquare(const float* samples, int count)
{
    double energy = 0;
    for (int i = 0; i < count; ++i)
        energy += double(samples[i]) * samples[i];
    return energy / count;
}

double rms(const float* samples, int count)
{
    return std::sqrt(meanSquare(samples, count));
}

} // namespace

PitchAnalyzer::PitchAnalyzer(double inputRate, std::optional<double> knownMains)
    : inputRate_(inputRate), decimator_(Decimator::factorFor(inputRate, highestAnalysisRate)),
      scratch_(chunkFrames + 1, 0.0f), window_(PhaseRefiner::windowFrames + hopFrames, 0.0f),
      hum_(analysisRate(), hopFrames, knownMains), gate_(hopFrames / analysisRate()),
      refiner_(analysisRate(), hopFrames), fit_(analysisRate(), PhaseRefiner::windowFrames),
      forgetHops_(static_cast<int>(std::ceil(forgetSeconds * analysisRate() / hopFrames))),
      attackHops_(static_cast<int>(std::ceil(attackSeconds * analysisRate() / hopFrames))),
      sinceOnsetHops_(0),
      steadyHops_(
          std::min(static_cast<std::size_t>(std::ceil(MainsHum::confirmSeconds * analysisRate() / hopFrames)),
                   steadyCapacity))
{
    reset();
}

void PitchAnalyzer::clearWindow()
{
    decimator_.reset();
    std::fill(window_.begin(), window_.end(), 0.0f);
    sinceAnalysis_ = 0;
    untilFull_ = 0;
    heardHops_ = 0;
    hum_.clearHistory();
    refiner_.forget();
    isRefining_ = false;
    isFollowingMove_ = false;
    isHandingOver_ = false;
    lastEstimate_.reset();
    jumpCents_ = 0;
    sinceSlideHops_ = PhaseRefiner::windowFrames / hopFrames;
    heardEstimate_ = 0;
    steadyCount_ = 0;
}

void PitchAnalyzer::reset()
{
    clearWindow();
    gate_.reset();
    memory_.reset();
    previousNote_.reset();
    settlingHops_ = 0;
    isAfterOnset_ = false;
    settlingEstimate_.reset();
    missingHops_ = 0;
    sinceOnsetHops_ = 0;
    // The window starts out silent, and the first hop heard is no onset, yet it is where the
    // note begins for the analysis: until the window starts there, its estimates show the note
    // early, and the refinement would measure its phases over a note cut off where listening
    // began.
    attackHopsInWindow_ = windowFrames / hopFrames + 1;
    isAttackInMemory_ = true;
    isListeningStart_ = true;
}

void PitchAnalyzer::restartAfterGap()
{
    // The string still rings across a hiccup of the stream: the note and the levels stay.
    clearWindow();
    untilFull_ = windowFrames;
}

bool PitchAnalyzer::isFallingThroughSeries(const std::optional<PitchDSP::Result>& estimate) const noexcept
{
    // Hum heard alone stands still from one window to the next. A note heard from the first
    // sample has no onset to make it ring, and one that starts sharp (a slap) can fall through
    // a harmonic of the mains: its estimates move from hop to hop, which hum's do not once the
    // windows hold nothing from before listening began.
    return isListeningStart_ && !gate_.isNoteRinging() && sinceOnsetHops_ < attackHops_ && estimate
           && heardEstimate_ > 0 && heardHops_ > windowFrames / hopFrames
           && !isWithin(estimate->frequency, heardEstimate_, humSteadyCents);
}

double PitchAnalyzer::wholePeriodsLevel(double mains) const noexcept
{
    // Hum's own periods: its level over them stands still, where a hop's would swing with the
    // share of a period it cuts off.
    const double period = analysisRate() / mains;
    const int frames =
        std::clamp(static_cast<int>(std::round(std::floor(hopFrames / period) * period)), 1, hopFrames);
    return meanSquare(window_.data() + window_.size() - frames, frames);
}

bool PitchAnalyzer::holdsLevelAsHum(std::optional<double> mains) noexcept
{
    if (!mains || *mains != steadyMains_) {
        steadyCount_ = 0;
        steadyMains_ = mains.value_or(0.0);
    }
    if (!mains)
        return false;
    if (steadyCount_ == 0)
        nextSteady_ = 0;
    steadyLevels_[nextSteady_] = wholePeriodsLevel(*mains);
    nextSteady_ = (nextSteady_ + 1) % steadyHops_;
    steadyCount_ = std::min(steadyCount_ + 1, steadyHops_);
    if (steadyCount_ < 2)
        return false;
    const auto levels = std::span<const double>(steadyLevels_).first(steadyCount_);
    const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
    return *quietest > 0 && *loudest <= *quietest * std::pow(10.0, steadyHumDecibels / 10);
}

bool PitchAnalyzer::append(float sample) noexcept
{
    // The window moves by a whole hop at a time: the sample goes to its slot in the last hop.
    const auto slot = window_.size() - hopFrames + static_cast<std::size_t>(sinceAnalysis_);
    window_[slot] = sample;
    if (untilFull_ > 0)
        --untilFull_;
    if (++sinceAnalysis_ < hopFrames)
        return false;
    sinceAnalysis_ = 0;
    heardHops_ = std::min(heardHops_ + 1, PhaseRefiner::windowFrames / hopFrames);
    if (untilFull_ > 0) {
        std::copy(window_.begin() + hopFrames, window_.end(), window_.begin());
        return false;
    }
    return true;
}

std::span<const float> PitchAnalyzer::pitchWindow() const noexcept
{
    return std::span<const float>(window_).last(windowFrames);
}

std::span<const float> PitchAnalyzer::previousPitchWindow() const noexcept
{
    static_assert(PhaseRefiner::windowFrames >= windowFrames + hopFrames);
    return std::span<const float>(window_).last(windowFrames + hopFrames).first(windowFrames);
}

PitchReading PitchAnalyzer::analyse()
{
    // The analysis sees the window, then the window moves on by one hop.
    const std::span<const float> window = pitchWindow();
    const double windowLevel = rms(window.data(), windowFrames);
    const double hopLevel = rms(window.data() + windowFrames - hopFrames, hopFrames);
    PitchReading reading;
    if (windowLevel > LevelGate::absoluteFloor)
        reading.estimate =
            PitchDSP::estimate(window, analysisRate(), minimumFrequency, maximumFrequency, clarityThreshold);
    const bool hadMains = hum_.mains().has_value();
    // Until the mains is found, a ringing sound on its series that holds its level is no note.
    const auto series = reading.estimate && reading.estimate->clarity >= MainsHum::leastClarity
                            ? MainsHum::seriesOf(reading.estimate->frequency)
                            : std::nullopt;
    const bool isSteadyHum = !hadMains && gate_.isNoteRinging() && holdsLevelAsHum(series);
    const bool isHum = hum_.isHum(reading.estimate, gate_.isNoteRinging() && !isSteadyHum,
                                  memory_.shown() ? memory_.shown() : previousNote_)
                       && !isFallingThroughSeries(reading.estimate);
    heardEstimate_ = reading.estimate ? reading.estimate->frequency : 0.0;
    std::optional<PitchDSP::Result> earlier;
    if (!hadMains && hum_.mains()) {
        // The phases the refinement measured so far had the hum in them. Hum found under a
        // note is taken out of the whole window at once, so that this estimate and the next
        // do not wait for the notches to ring in; the window a hop back, freed of it as well,
        // may confirm this estimate at once.
        refiner_.forget();
        if (hum_.latestFiltered(window_) && reading.estimate) {
            // The whole stretch kept is free of the hum: the refinement of a held note starts
            // again from the window a hop back, so that it reads on at once. The estimates are
            // no stand-in meanwhile: the notches bend the partials beside the mains harmonics.
            if (const auto held = memory_.shown(); held && !isAfterOnset_ && attackHopsInWindow_ == 0) {
                refiner_.restartOnHeardNote(
                    *held, std::span<const float>(window_).first(PhaseRefiner::windowFrames));
                refinedGeneration_ = memory_.generation();
            }
            reading.estimate = PitchDSP::estimate(window, analysisRate(), minimumFrequency, maximumFrequency,
                                                  clarityThreshold);
            earlier = PitchDSP::estimate(previousPitchWindow(), analysisRate(), minimumFrequency,
                                         maximumFrequency, clarityThreshold);
        }
    }
    const auto verdict = gate_.update(hopLevel, windowLevel, !reading.estimate || isHum);
    // The level is judged from the first hop wholly after an onset.
    if (verdict.onset || verdict.isSilent || hadMains || !gate_.isNoteRinging())
        steadyCount_ = 0;
    reading.isSilent = verdict.isSilent;
    if (reading.isSilent)
        reading.estimate.reset();
    reading.frequency = refined(shownAfter(verdict, reading.estimate, isHum, earlier));
    std::copy(window_.begin() + hopFrames, window_.end(), window_.begin());
    return reading;
}

std::optional<double> PitchAnalyzer::refined(std::optional<double> shown) noexcept
{
    isRefining_ = false;
    const auto held = memory_.shown();
    if (!held) {
        refiner_.forget();
        return shown;
    }
    // Until the first estimate after an onset tells whether the note goes on, the note shown
    // before the onset stays as it was.
    if (isAfterOnset_)
        return shown;
    if (!refiner_.isFollowing() || memory_.generation() != refinedGeneration_) {
        // The refinement measures from where the pitch window has left the attack's hop: the
        // phases of a string's first periods (and of notches ringing on its attack) would bend
        // the whole stretch that starts there.
        // Nothing was heard before the hop where listening began: the window may start there.
        if (attackHopsInWindow_ > (isListeningStart_ ? 1 : 0))
            return shown;
        refiner_.restart(*held);
        refinedGeneration_ = memory_.generation();
        isHandingOver_ = true;
    }
    const auto fine = refiner_.add(std::span<const float>(window_).last(PhaseRefiner::windowFrames));
    // The refinement stands while it is the note the estimates hold: it is far finer than
    // they are, and a move the estimates make before it does is noise more often than not.
    isRefining_ = fine && isSameNote(*fine, *held);
    if (!isRefining_)
        return shown;
    // A note that moves far early on (a slide into it) is shown as the latest window hears it,
    // fitted to its harmonics: the refinement follows it only a stretch of hops behind. The
    // refinement takes over again once the two agree, so that the reading does not jump back.
    // Later moves (a decaying string, a turned peg) stay the refinement's, and so does a note
    // beside the notches, which bend the fit.
    if ((refiner_.isMoving() || isFollowingMove_) && latestNote_ && isSameNote(*latestNote_, *fine)
        && !hum_.mains()) {
        const double latest = fit_.refine(pitchWindow(), *latestNote_).value_or(*latestNote_);
        const double behind = std::fabs(1200.0 * std::log2(latest / *fine));
        isFollowingMove_ = isFollowingMove_
                               ? refiner_.isMoving() || behind > handOverCents
                               : refiner_.isMoving() && behind > followCents && sinceOnsetHops_ < attackHops_;
        if (isFollowingMove_)
            return latest;
    }
    isFollowingMove_ = false;
    // The refinement's first stretch may still hold an attack that the fit of all heard since
    // (tapered at its ends) weighs far less, a slap's sharp first periods: while the fit still
    // reads the note, it stays shown until the two agree.
    if (std::exchange(isHandingOver_, false) && latestNote_) {
        if (const auto fit = fitted(*latestNote_); fit && !isWithin(*fit, *fine, handOverCents)) {
            isHandingOver_ = true;
            return fit;
        }
    }
    return fine;
}

void PitchAnalyzer::takeUpAfterOnset(double frequency) noexcept
{
    // A note that keeps its pitch across an onset is the same note struck again (or only a
    // louder stretch of it): it stays shown, and only the refinement starts again, since a
    // new strike moves the phases of the harmonics.
    isAfterOnset_ = false;
    const auto confirming = std::exchange(settlingEstimate_, std::nullopt);
    const auto held = memory_.shown();
    if (held && isSameNote(frequency, *held)) {
        refiner_.forget();
        return;
    }
    memory_.reset();
    isAttackInMemory_ = (confirming && isSettlingBeforeOnset_) || attackHopsInWindow_ > 1;
    if (confirming)
        memory_.add(*confirming);
}

std::optional<double> PitchAnalyzer::noteOf(const PitchDSP::Result& estimate) noexcept
{
    if (estimate.shorterDivisor == 0)
        return estimate.frequency;
    // A held note whose block repeats, for a while, only every second or third period as
    // well (a slap's attack, a string buzzing on a fret) still sounds that note.
    const double higher = estimate.frequency * estimate.shorterDivisor;
    const auto held = memory_.shown();
    if (estimate.shorterClarity >= heldClarity && held && isSameNote(higher, *held))
        return higher;
    // Early in a note, such a block is an attack whose undertone dies away before the string
    // settles (a slap's thump): it is no estimate of the note below, and when the shorter block
    // repeats as well as a held note's would, it is the note above it that sounds.
    if (estimate.shorterClarity < attackShorterClarity || memory_.isSettled()
        || sinceOnsetHops_ >= attackHops_)
        return estimate.frequency;
    // Unless the note below is the one held, or the block repeats over the longer period far
    // better than an attack leaves it: the note below sounds, its fundamental weak against its
    // harmonics (a low string over the mains' line at its octave).
    if ((held && isSameNote(estimate.frequency, *held))
        || 1.0f - estimate.shorterClarity > steadyResidueRatio * (1.0f - estimate.clarity))
        return estimate.frequency;
    return higher;
}

std::optional<double> PitchAnalyzer::fitted(double note) noexcept
{
    // Until the refinement reads the note, each estimate is fitted to the harmonics of all
    // that was heard of the note up to the refinement's window, which is far finer than the
    // period match. A window that reaches back before
    // the note (or before listening began) would bend the fit, and so would the notches once
    // hum is taken out, beside the partials they are near, and so would the end of a slide:
    // after one came to rest, the fit reaches back no further than the first window that holds
    // it at rest. Later in a note the refinement reads it, unless the note moves, which the fit
    // would only smear.
    constexpr int longestHops = PhaseRefiner::windowFrames / hopFrames;
    const int hops =
        std::min({sinceOnsetHops_, heardHops_, longestHops, windowFrames / hopFrames + sinceSlideHops_});
    if (hops < windowFrames / hopFrames || sinceOnsetHops_ > longestHops + fitAfterLongestHops
        || hum_.mains())
        return std::nullopt;
    return fit_.refine(std::span<const float>(window_).last(static_cast<std::size_t>(hops * hopFrames)),
                       note);
}

bool PitchAnalyzer::hasSlid(double note) noexcept
{
    // Only windows that lie wholly after the onset's hop compare: one that reaches back before
    // it holds what came before the note.
    constexpr int longestHops = PhaseRefiner::windowFrames / hopFrames;
    if (attackHopsInWindow_ > (isListeningStart_ ? 1 : 0)) {
        lastEstimate_.reset();
        jumpCents_ = 0;
        sinceSlideHops_ = longestHops;
        return false;
    }
    // A slide into the note comes to rest in the first windows after its attack, before the
    // refinement reads it: an estimate far from the one before it, then one that moves far less
    // (what is left of the slide in the window). A glide moves on at much the same pace.
    const double moved = lastEstimate_ ? std::fabs(1200.0 * std::log2(note / *lastEstimate_)) : 0.0;
    const bool slid = jumpCents_ > 0 && moved <= restShare * jumpCents_ && !isRefining_
                      && sinceOnsetHops_ <= windowFrames / hopFrames + 2;
    jumpCents_ = moved >= slideCents ? moved : 0.0;
    lastEstimate_ = note;
    sinceSlideHops_ = slid ? 0 : std::min(sinceSlideHops_ + 1, longestHops);
    return slid;
}

std::optional<double> PitchAnalyzer::shownAfter(const LevelGate::Verdict& verdict,
                                                const std::optional<PitchDSP::Result>& estimate, bool isHum,
                                                const std::optional<PitchDSP::Result>& earlier)
{
    // What is heard first after silence (or after the analysis starts) is an attack too.
    sinceOnsetHops_ = verdict.onset || verdict.isSilent ? 0 : std::min(sinceOnsetHops_ + 1, attackHops_);
    attackHopsInWindow_ = verdict.onset ? windowFrames / hopFrames : std::max(attackHopsInWindow_ - 1, 0);
    isListeningStart_ = isListeningStart_ && !verdict.onset;
    if (attackHopsInWindow_ == 0)
        isAttackInMemory_ = false;
    if (verdict.isSilent) {
        memory_.reset();
        previousNote_.reset();
        lastEstimate_.reset();
        jumpCents_ = 0;
        settlingHops_ = 0;
        isAfterOnset_ = false;
        return std::nullopt;
    }
    if (verdict.onset) {
        missingHops_ = 0;
        // The window still holds what came before the onset: keep showing the last note until
        // the window has moved wholly past the onset's hop, or past the hop before it when that
        // one was near silence (it cannot sway the estimate).
        if (!isAfterOnset_) {
            if (const auto held = memory_.shown())
                previousNote_ = held;
            settlingHops_ = windowFrames / hopFrames - (verdict.isAfterQuiet ? 2 : 1);
            isAfterOnset_ = true;
            return previousNote_;
        }
        // An onset before the first estimate after the last one is the same attack still
        // rising: it neither waits again nor changes what stays shown, and while the window
        // settles it counts as one more hop of the attack.
        if (settlingHops_ == 0)
            return previousNote_;
    }
    if (settlingHops_ > 0) {
        --settlingHops_;
        // The last window that still reaches back before the onset's hop holds the new note for
        // the most part: its estimate may confirm the first one after it, never show itself.
        const bool isLast = settlingHops_ == 0 && estimate && !isHum && estimate->clarity > clarityThreshold;
        settlingEstimate_ = isLast ? std::optional(estimate->frequency) : std::nullopt;
        isSettlingBeforeOnset_ = attackHopsInWindow_ > 1;
        return previousNote_;
    }
    // Only a note just begun is taken from a weak match; otherwise a window that matches only
    // weakly (noise late in a decay, or with no note at all) is no estimate: it neither moves
    // a held note nor makes one.
    const bool isFreshNote = gate_.isNoteRinging() && (isAfterOnset_ || !memory_.shown());
    const float leastClarity = isFreshNote ? clarityThreshold : heldClarity;
    latestNote_.reset();
    if (estimate && !isHum && estimate->clarity > leastClarity) {
        missingHops_ = 0;
        auto note = noteOf(*estimate);
        latestNote_ = note;
        if (!note)
            return memory_.shown() ? memory_.shown() : previousNote_;
        // What was heard before a slide came to rest is of another pitch: the memory's mean
        // and the refinement start again from the first window that holds it at rest.
        const bool slid = hasSlid(*note);
        if (slid)
            refiner_.forget();
        const auto fit = isRefining_ ? std::nullopt : fitted(*note);
        note = fit.value_or(*note);
        if (isAfterOnset_)
            takeUpAfterOnset(*note);
        else if (earlier && earlier->clarity > leastClarity && !memory_.shown()
                 && isSameNote(earlier->frequency, *note))
            memory_.add(earlier->frequency);
        const bool wasShown = memory_.shown().has_value();
        if (memory_.add(*note)) {
            // Estimates of windows that reach back before the onset's hop show a note early;
            // its mean starts from the first window that holds nothing before that hop.
            if (isAttackInMemory_ && attackHopsInWindow_ <= 1) {
                memory_.keepLatest();
                isAttackInMemory_ = false;
            }
            if (slid && !memory_.isSettled())
                memory_.keepLatest();
            // The latest fit holds all that was heard of the note: the mean of the earlier
            // ones, whose windows it holds as well, would only add their share of the attack
            // (a slap's sharp first periods) again.
            return fit && isSameNote(*fit, *memory_.shown()) ? fit : memory_.shown();
        }
        // The estimates have left the note held: nothing is shown until they agree again.
        if (wasShown)
            previousNote_.reset();
        return previousNote_;
    }
    if (++missingHops_ >= forgetHops_) {
        memory_.reset();
        previousNote_.reset();
    }
    return memory_.shown() ? memory_.shown() : previousNote_;
}

} // namespace qv
