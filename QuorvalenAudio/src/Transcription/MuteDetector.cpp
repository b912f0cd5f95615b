/*
 * Judges from a loudness envelope which notes are muted: those that both fade quickly after the
 * attack and are quiet beside the take's median level. detect measures all levels first, since
 * each note is compared with their median, then sets or clears the mark note by note.
 */
#include "QuorvalenAudio/Transcription/MuteDetector.h"

#include "Transcription/NoteListRules.h"

#include <algorithm>
#include <cmath>

namespace qv::MuteDetector {

namespace {

constexpr std::size_t fewestNotes = 4;
constexpr std::size_t fewestValues = 5;
constexpr double silentRms = 1e-12;

// The RMS of the envelope from a to b seconds, never quite 0.
double rms(std::span<const float> envelope, double a, double b)
{
    // Clamping comes before the conversion to an index, so times before the start or past the end
    // shrink the span; an empty one counts as silence, -240 dB.
    const auto count = static_cast<double>(envelope.size());
    const double first = std::clamp(std::trunc(a / envelopePeriod), 0.0, count);
    const double end = std::clamp(std::trunc(b / envelopePeriod), 0.0, count);
    double sum = 0;
    for (auto i = static_cast<std::size_t>(first); i < static_cast<std::size_t>(end); ++i)
        sum += static_cast<double>(envelope[i]) * envelope[i];
    return end > first ? std::sqrt(sum / (end - first)) + silentRms : silentRms;
}

double levelOf(std::span<const float> envelope, double onset)
{
    return 20 * std::log10(rms(envelope, onset + 0.005, onset + 0.06));
}

} // namespace

const Configuration& Configuration::standard()
{
    static const Configuration value{};
    return value;
}

Result detect(const std::vector<TranscribedNote>& notes, std::span<const float> envelope,
              const Configuration& configuration)
{
    Result result{notes, 0, {}};
    if (notes.size() < fewestNotes || envelope.size() < fewestValues)
        return result;
    std::vector<double> levels;
    for (const TranscribedNote& note : notes)
        levels.push_back(levelOf(envelope, note.onset()));
    const double median = NoteListRules::upperMedian(levels);
    for (std::size_t k = 0; k < notes.size(); ++k) {
        const double onset = notes[k].onset();
        Measurement measurement;
        // Level at 45 to 75 ms against 10 to 30 ms: an RMS falling from 0.2 to 0.05 gives about
        // -12 dB.
        measurement.decay = 20
                            * std::log10(rms(envelope, onset + 0.045, onset + 0.075)
                                         / rms(envelope, onset + 0.01, onset + 0.03));
        measurement.relativeLevel = levels[k] - median;
        measurement.muted = measurement.decay < configuration.decayCeiling
                            && measurement.relativeLevel < configuration.levelCeiling;
        result.measurements.push_back(measurement);
        // The verdict replaces any earlier one, so a note that came in muted and fails the test is
        // unmuted.
        if (measurement.muted) {
            ++result.muted;
            result.notes[k] = notes[k].withMuted(true);
        } else if (notes[k].isMuted()) {
            result.notes[k] = notes[k].withMuted(false);
        }
    }
    return result;
}

} // namespace qv::MuteDetector
