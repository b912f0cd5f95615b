/*
 * Measures the pitch of each note again on the signal itself and rewrites the note when the answer
 * differs. Each note gets one window, placed after its attack and before the next onset, and notes
 * without a usable window or estimate stay as they were. Windows are computed from the input list
 * while changes go to the copy in the outcome, so no correction influences a later note. The notes
 * should come in onset order.
 */
#include "QuorvalenAudio/Transcription/SecondPass.h"

#include "QuorvalenAudio/Transcription/TranscriptionPitchDSP.h"

#include <algorithm>
#include <cmath>

namespace qv::SecondPass {

namespace {

constexpr std::size_t fewestSamples = 65;
constexpr std::int64_t smallestWindow = 64;
constexpr double rangeMargin = 0.6; // semitones the search band reaches past the range
constexpr double attackSkip = 0.04; // the attack is left out …
constexpr double nextGuard = 0.03;  // … and so is the run-up to the next note
constexpr double longestWindow = 0.5;
constexpr double shortestWindow = 0.19; // seconds; shorter windows are not measured
constexpr float threshold = 0.2f;
constexpr float peakAcceptance = 0.9f;

// Note 69 is referenceA4 and 12 semitones double the frequency: with 440 Hz, note 57 is 220 Hz.
double frequencyOf(double midi, double referenceA4)
{
    return referenceA4 * std::exp2((midi - 69) / 12);
}

} // namespace

Outcome review(const std::vector<TranscribedNote>& notes, std::span<const float> signal,
               NoteSegmenter::PitchRange pitchRange, double sampleRate, double referenceA4)
{
    Outcome outcome{notes, 0, 0};
    if (notes.empty() || !(sampleRate > 0) || signal.size() < fewestSamples)
        return outcome;
    // The margin exceeds half a semitone, so a pitch that still rounds to the outermost note lies
    // inside the band and not on its edge, where estimates are refused below.
    const double lowest = frequencyOf(static_cast<double>(pitchRange.lower) - rangeMargin, referenceA4);
    const double highest = frequencyOf(static_cast<double>(pitchRange.upper) + rangeMargin, referenceA4);
    const double length = static_cast<double>(signal.size()) / sampleRate;
    for (std::size_t k = 0; k < notes.size(); ++k) {
        const TranscribedNote& note = notes[k];
        const double start = note.onset() + attackSkip;
        const double limit = k + 1 < notes.size() ? notes[k + 1].onset() - nextGuard : length;
        const double end = std::min(start + longestWindow, limit);
        // For a note at 1.00 s with the next at 1.30 s the window is 1.04 to 1.27 s, long enough;
        // with the next at 1.25 s only 0.18 s remain and the note is skipped. Notes starting
        // together give a negative length and are skipped too.
        if (!(end - start >= shortestWindow))
            continue;
        const auto first = static_cast<std::int64_t>(start * sampleRate);
        const auto last =
            std::min(static_cast<std::int64_t>(signal.size()), static_cast<std::int64_t>(end * sampleRate));
        // Since last is cut to the signal's end, an onset near or past that end leaves too few
        // samples, or a negative count. This test must precede the casts to unsigned below.
        if (first < 0 || last - first < smallestWindow)
            continue;
        ++outcome.reviewed;
        const auto estimate = TranscriptionPitchDSP::estimate(
            signal.subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first)),
            sampleRate, lowest, highest, threshold, peakAcceptance);
        if (!estimate || estimate->isAtSearchBoundary || !(estimate->frequency > 0))
            continue;
        // Inverse of frequencyOf: 445 Hz against 440 Hz gives about 69.2, so note 69 with 20
        // cents.
        const double pitch = 12 * std::log2(estimate->frequency / referenceA4) + 69;
        const double nearest = std::round(pitch);
        if (!pitchRange.contains(static_cast<std::int64_t>(nearest)))
            continue;
        const auto midi = static_cast<std::int64_t>(nearest);
        const auto cents = static_cast<std::int64_t>(std::round((pitch - nearest) * 100));
        if (midi == note.midiNote() && cents == note.cents())
            continue;
        // corrected counts changes of note only; a change of cents alone still rewrites the note.
        if (midi != note.midiNote())
            ++outcome.corrected;
        auto fields = note.fields();
        fields.midiNote = midi;
        fields.cents = cents;
        fields.confidence = std::clamp(estimate->clarity, 0.0f, 1.0f);
        // These are cleared even when only the cents change, while the fields not set here keep
        // their copied values.
        fields.techniques = {};
        fields.dynamic.reset();
        fields.bend.reset();
        fields.grace.reset();
        outcome.notes[k] = TranscribedNote(std::move(fields));
    }
    return outcome;
}

} // namespace qv::SecondPass
