/*
 * Turns detected onsets into quantised times. rhythm() first fits a grid; the fit supplies the
 * phase for the model, and its own times are the answer when the bar does not suit the model or
 * decoding fails. Times are stored by note id, which works because the onsets are listed in the
 * notes' order. extendCappedNotes() stands apart and lengthens notes whose duration stopped at a
 * cap.
 */
#include "QuorvalenAudio/Transcription/TakeAnalysis.h"

#include "QuorvalenModels/Notation/RhythmHMM.h"

#include <algorithm>
#include <cmath>

namespace qv::TakeAnalysis {

namespace {

constexpr int sixteenth = 16; // 256ths of a whole note
constexpr double capTolerance = 0.002;

std::string divisionName(RhythmGrid::Division division)
{
    switch (division) {
    case RhythmGrid::Division::quarter:
        return "noires";
    case RhythmGrid::Division::eighth:
        return "croches";
    case RhythmGrid::Division::triplet:
        return "triolets";
    case RhythmGrid::Division::sixteenth:
        return "doubles";
    }
    return "noires";
}

std::string percent(double factor)
{
    // Rounds to a whole percent: 0.956 becomes "96".
    return std::to_string(static_cast<std::int64_t>(std::round(factor * 100)));
}

std::optional<Rhythm> byModel(const std::vector<TranscribedNote>& notes, const std::vector<double>& onsets,
                              int positions, bool decodesPhase, double beat, double phase)
{
    RhythmHMM::Configuration configuration = RhythmHMM::Configuration::standard();
    configuration.positionsPerBar = positions;
    configuration.decodesPhase = decodesPhase;
    const auto decoded = RhythmHMM::decode(onsets, configuration, beat, phase);
    if (!decoded)
        return std::nullopt;
    Rhythm rhythm;
    for (std::size_t i = 0; i < notes.size() && i < decoded->times.size(); ++i)
        rhythm.times[notes[i].id()] = decoded->times[i];
    rhythm.division = decoded->division;
    rhythm.byModel = true;
    // An empty tempo list is shown as a steady 100–100 %, which also avoids dereferencing the end
    // iterator that min_element would return.
    const auto [low, high] = decoded->tempo.empty()
                                 ? std::pair{1.0, 1.0}
                                 : std::pair{*std::min_element(decoded->tempo.begin(), decoded->tempo.end()),
                                             *std::max_element(decoded->tempo.begin(), decoded->tempo.end())};
    rhythm.log = "rythme par modèle : maille " + divisionName(decoded->division) + " · tempo local "
                 + percent(low) + "–" + percent(high) + " %";
    return rhythm;
}

} // namespace

std::optional<Rhythm> rhythm(const std::vector<TranscribedNote>& notes, const TimeSignature& signature,
                             bool decodesPhase, double beat)
{
    std::vector<double> onsets;
    for (const TranscribedNote& note : notes)
        onsets.push_back(note.onset());
    const auto fit = RhythmGrid::fit(onsets, beat);
    if (!fit)
        return std::nullopt;
    const int bar = signature.beats() * rawValue(signature.unit());
    // The model needs a bar of whole sixteenths. In 256ths, 4/4 is 4 * 64 = 256 and gives 16
    // positions, and 3/8 is 96 and gives 6; a 5/32 bar would be 40, leave a remainder of 8 and
    // fall to the grid.
    if (bar > 0 && bar % sixteenth == 0) {
        if (auto modelled = byModel(notes, onsets, bar / sixteenth, decodesPhase, beat, fit->offset))
            return modelled;
    }
    Rhythm grid;
    // Without the offset the times count from the grid's own origin: a fitted 1.30 s with an
    // offset of 0.05 s becomes 1.25 s.
    for (std::size_t i = 0; i < notes.size() && i < fit->times.size(); ++i)
        grid.times[notes[i].id()] = fit->times[i] - fit->offset;
    grid.division = fit->division;
    grid.log = "grille " + divisionName(fit->division) + " · " + std::to_string(fit->snapped) + "/"
               + std::to_string(notes.size()) + " calées · écart médian "
               + std::to_string(static_cast<std::int64_t>(std::trunc(fit->medianDeviation * 1000))) + " ms";
    return grid;
}

std::vector<TranscribedNote> extendCappedNotes(const std::vector<TranscribedNote>& notes, double cap)
{
    std::vector<TranscribedNote> result = notes;
    for (std::size_t k = 0; k + 1 < notes.size(); ++k) {
        const TranscribedNote& note = notes[k];
        const double gap = notes[k + 1].onset() - note.onset();
        if (!(std::abs(note.duration() - cap) < capTolerance) || !(gap > note.duration()))
            continue;
        TranscribedNote::Fields fields;
        fields.id = note.id();
        fields.midiNote = note.midiNote();
        fields.cents = note.cents();
        fields.onset = note.onset();
        fields.duration = gap;
        fields.velocity = note.velocity();
        fields.confidence = note.confidence();
        result[k] = TranscribedNote(std::move(fields));
    }
    return result;
}

} // namespace qv::TakeAnalysis
