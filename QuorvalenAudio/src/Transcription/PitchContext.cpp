/*
 * Moves doubtful notes of a take to a nearby pitch that the take plays often enough by comparison.
 * A first pass counts the pitches and gathers confidences and cents, whose medians decide what is
 * doubtful; a second pass tests each note and asks commonerPitch for a replacement. The counts
 * come from the input and stay unchanged while notes are reseated, so the outcome for one note
 * does not depend on those already moved.
 */
#include "QuorvalenAudio/Transcription/PitchContext.h"

#include "Transcription/NoteListRules.h"

#include <cstdlib>
#include <map>
#include <optional>

namespace qv::PitchContext {

namespace {

constexpr std::size_t fewestNotes = 8;

// The pitch within reach that the take plays at least `bar` times, the more frequent side
// first and the lower side on a tie.
std::optional<std::int64_t> commonerPitch(std::int64_t n, std::int64_t bar, std::int64_t reach,
                                          const std::map<std::int64_t, std::int64_t>& counts)
{
    const auto countOf = [&](std::int64_t midi) {
        const auto found = counts.find(midi);
        return found == counts.end() ? 0 : found->second;
    };
    // Distance comes first: a pitch one semitone away that meets the bar wins over a far more
    // frequent one two away. With n = 64 and bar = 6, counts of 7 at 63 and 9 at 65 give 65, while
    // 7 and 7 give 63.
    for (std::int64_t d = 1; d <= reach; ++d) {
        const std::int64_t below = countOf(n - d);
        const std::int64_t above = countOf(n + d);
        // The test against zero keeps a pitch the take never plays from qualifying when the bar is
        // zero or less.
        const bool fromBelow = below >= bar && below > 0;
        if (above >= bar) {
            if ((!fromBelow && above > 0) || above > below)
                return n + d;
            if (fromBelow && below >= above)
                return n - d;
        } else if (fromBelow) {
            return n - d;
        }
    }
    return std::nullopt;
}

} // namespace

const Configuration& Configuration::standard()
{
    static const Configuration value{};
    return value;
}

Result apply(const std::vector<TranscribedNote>& notes, const Configuration& configuration)
{
    Result result{notes, 0};
    if (notes.size() < fewestNotes)
        return result;
    std::map<std::int64_t, std::int64_t> counts;
    std::vector<float> confidences;
    std::vector<std::int64_t> cents;
    for (const TranscribedNote& note : notes) {
        ++counts[note.midiNote()];
        confidences.push_back(note.confidence());
        cents.push_back(note.cents());
    }
    const float threshold =
        configuration.confidenceFraction * NoteListRules::upperMedian(std::move(confidences));
    const std::int64_t medianCents = NoteListRules::upperMedian(std::move(cents));
    const std::int64_t reach = std::max<std::int64_t>(1, configuration.maximumDistance);
    for (std::size_t k = 0; k < notes.size(); ++k) {
        const TranscribedNote& note = notes[k];
        const bool doubtful = note.confidence() < threshold
                              || std::abs(note.cents() - medianCents) > configuration.centsDeviation;
        if (!doubtful)
            continue;
        // The note counts itself, so its pitch has an entry of at least 1. At a ratio of 3, a
        // pitch played twice yields only to one played six times or more.
        const auto pitch = commonerPitch(
            note.midiNote(), counts[note.midiNote()] * configuration.frequencyRatio, reach, counts);
        if (!pitch)
            continue;
        TranscribedNote::Fields fields;
        fields.id = note.id();
        fields.midiNote = *pitch;
        fields.onset = note.onset();
        fields.duration = note.duration();
        fields.velocity = note.velocity();
        fields.confidence = note.confidence();
        result.notes[k] = TranscribedNote(std::move(fields));
        ++result.reseated;
    }
    return result;
}

} // namespace qv::PitchContext
