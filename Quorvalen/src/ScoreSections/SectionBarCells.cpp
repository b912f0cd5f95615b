/*
 * Turns a score into the marks and tags that bar cells draw. frettedNotes() runs once over the
 * whole score, and marksOfBar() then filters that list for one bar at a time; endingTag() stands
 * apart and looks only at the sections.
 */
#include "ScoreSections/SectionBarCells.h"

#include "QuorvalenModels/Score/MeasureMap.h"
#include "QuorvalenModels/Transcribing/TabFingering.h"

#include <map>

namespace qv::SectionBarCells {

std::vector<FrettedNote> frettedNotes(const Score& score)
{
    std::vector<TranscribedNote> sounding;
    std::map<std::size_t, TabPosition> pinned;
    for (const TranscribedNote& note : score.notes) {
        if (note.isRest())
            continue;
        // Pins are keyed by index in `sounding`, not in score.notes, so the key is taken before
        // the push. For a rest followed by a pinned note, the pin gets key 0.
        if (note.position())
            pinned.emplace(sounding.size(), *note.position());
        sounding.push_back(note);
    }
    const auto fingering =
        TabFingering::assign(sounding, score.tuning(), 24, TabFingering::Weights::standard(), pinned);
    std::vector<FrettedNote> fretted;
    // Notes and positions are paired by index; the second bound covers a result shorter than the
    // input.
    for (std::size_t i = 0; i < sounding.size() && i < fingering.positions.size(); ++i) {
        if (const auto& position = fingering.positions[i])
            fretted.push_back({sounding[i].onset(), *position, sounding[i].isMuted()});
    }
    return fretted;
}

std::vector<Mark> marksOfBar(const Score& score, const std::vector<FrettedNote>& notes, std::int64_t bar)
{
    const MeasureMap map = score.measureMap();
    const double start = map.timeOfMeasure(bar);
    const double length = score.tempo.measureSeconds(map.signatureAt(bar));
    std::vector<Mark> marks;
    // Written as a negation so that a NaN length is turned away too; the division below needs a
    // positive length.
    if (!(length > 0))
        return marks;
    constexpr double tolerance = 1e-9;
    for (const FrettedNote& note : notes) {
        // The window is half open, so a note on a barline belongs to the later bar only. For a bar
        // from 2.0 to 4.0, an onset of 3.5 gives fraction 0.75, while 3.9999999995 is left to the
        // next bar. A note just ahead of the start is kept with a tiny negative fraction.
        if (note.onset < start - tolerance || note.onset >= start + length - tolerance)
            continue;
        marks.push_back({(note.onset - start) / length, note.position.string,
                         note.muted ? QStringLiteral("x") : QString::number(note.position.fret)});
    }
    return marks;
}

std::optional<QString> endingTag(const ScoreSections& sections, const std::string& label, std::int64_t bar,
                                 std::int64_t measureCount)
{
    // Both ends count: an ending over bars 7 to 8 tags bar 7 and bar 8.
    for (const ScoreSections::Ending& ending : sections.endingsInSection(label, measureCount)) {
        if (ending.first <= bar && bar <= ending.last)
            return QString::fromStdString(ending.passesLabel());
    }
    return std::nullopt;
}

} // namespace qv::SectionBarCells
