/*
 * Converts between musical time and positions on a printed line, and prepares the staff and tab
 * metrics for print. Planning and drawing both rely on these figures, so a change in a width here
 * moves line breaks as well as notes. Times pass through the line's spacing before they become
 * widths, and the print scale comes from the PDFLayout in force on the thread.
 */
#include "ScoreExport/PrintGeometry.h"

#include "Notation/LinePlanner.h"

#include "ScoreExport/PDFLayout.h"

#include "QuorvalenModels/Engraving/BarLineEngraving.h"
#include "QuorvalenModels/Engraving/EngravingGlyphMeasures.h"
#include "QuorvalenModels/Engraving/RepeatBarEngraving.h"
#include "QuorvalenModels/Score/Score.h"

#include <algorithm>
#include <cmath>

namespace qv::PrintGeometry {

namespace {

// In unscaled units, including 10 beyond the sign itself; callers apply the print scale.
double signatureWidth(const TimeSignature& signature)
{
    return TimeSignatureSign::width(signature.beats(), signature.unit(), 22).width + 6 + 4;
}

} // namespace

double measureDuration(const Score& score)
{
    return score.tempo.secondsPerMeasure();
}

double signatureBlock(const Score& score)
{
    return signatureWidth(score.tempo.signature()) * PDFLayout::current().scale();
}

double spacedEnd(const ScoreSystem& system)
{
    // A null spacing is passed on for a line that has none.
    return spacedTime(system.spacing ? &*system.spacing : nullptr, system.lastNoteEnd());
}

StaffMetrics printStaffMetrics(const Score& score, double pixelsPerSecond)
{
    StaffMetrics metrics = StaffMetrics::standard();
    metrics.minimumVerticalPadding = 8;
    metrics.pixelsPerSecond = pixelsPerSecond;
    // The same headroom is added in the tab metrics and in measureX; changing one alone would
    // shift notes against bar positions.
    metrics.noteLeadIn += RepeatBarEngraving::headroom(score.marks);
    return metrics;
}

TabMetrics printTabMetrics(const Score& score, double pixelsPerSecond)
{
    TabMetrics metrics = TabMetrics::standard();
    metrics.stringSpacing = 16;
    metrics.verticalPadding = 6;
    metrics.pixelsPerSecond = pixelsPerSecond;
    metrics.noteLeadIn += RepeatBarEngraving::headroom(score.marks);
    return metrics;
}

double systemPixelsPerSecond(const ScoreSystem& system, const Score& score, const Plan& plan)
{
    const PDFLayout layout = PDFLayout::current();
    const double p = plan.pixelsPerSecond;
    const double end = spacedEnd(system);
    // Without a measured chrome or without spaced music there is nothing to fit, so the plan's
    // value holds.
    if (plan.chrome <= 0 || end <= 0)
        return p;
    const double scale = layout.scale();
    const double signature = signatureBlock(score);
    const MeasureRange range = system.measureRange(measureDuration(score));
    // Width not available to the music. The plan's signature is swapped for the line's own: with a
    // chrome of 100 that includes a signature of 20, a line without one reserves 80. Grouped plans
    // add a gap for each inner bar line.
    const double lead = (system.showsSignature ? signature : 0)
                        + (plan.chromeHasSignature ? plan.chrome - signature : plan.chrome)
                        + (plan.groups ? plan.barGap * static_cast<double>(range.upper - range.lower) : 0);
    const double free = layout.contentWidth() - lead;
    const double stretch = free / (end * scale);
    const double natural = end * p * scale;
    // The planner is asked whether a line of this natural length is to fill the width; the final
    // line is marked because it may be judged differently.
    if (LinePlanner::fillsWidth(natural, free, system.isFinal))
        return stretch;
    const std::optional<double> gap = system.tightestGap();
    if (!gap || free <= 0 || *gap <= 0)
        return p;
    // A line that is not filled keeps the plan's value, raised if its tightest gap would be too
    // narrow but not past the full width. At scale 0.55 a gap of 0.1 needs 9 / 0.055 = 163.6; with
    // p at 100 and a stretch of 150, the result is 150.
    return std::min(stretch, std::max(p, layout.minimumEventSpacing() / (*gap * scale)));
}

double measureX(std::int64_t m, const Score& score, const ScoreSystem& system, double pixelsPerSecond)
{
    const double measure = measureDuration(score);
    const KeySignature key = score.displayedKeySignature();
    // Unscaled width ahead of the music. Two altered letters add 2 * 8 + 8 = 24, and a key without
    // any adds nothing.
    double lead = TabMetrics::standard().gutterWidth
                  + (key.fifths() == 0 ? 0 : static_cast<double>(key.alteredLetters().size()) * 8 + 8);
    if (system.showsSignature)
        lead += signatureWidth(system.varying ? system.varying->signature : score.tempo.signature());
    lead += TabMetrics::standard().noteLeadIn + RepeatBarEngraving::headroom(score.marks);
    // With no incoming notes the first onset sits at the start of the music, so its time is
    // subtracted below.
    const double origin = system.incoming.empty() && !system.notes.empty() ? system.notes.front().onset() : 0;
    double t = 0;
    double padding = 0;
    if (system.varying) {
        const auto& bars = system.varying->line.bars;
        const std::int64_t first = system.varying->measures.lower;
        // An entry of bars is the time at which a measure ends, so the second measure of the line
        // starts at bars[0]. Numbers past the end use the last entry, and the first measure stays
        // at 0.
        if (m > first && !bars.empty())
            t = bars[static_cast<std::size_t>(std::min<std::int64_t>(m - first, std::int64_t(bars.size()))
                                              - 1)];
        padding = system.varying->line.padding(t);
    } else {
        // Measures count from 1: with 2 seconds each, measure 3 begins at 4, less the start of the
        // line.
        t = static_cast<double>(m < 2 ? 0 : m - 1) * measure - system.start;
        padding = BarLineEngraving::uniformPadding(measure, t);
    }
    const EngravingSpacing* spacing = system.spacing ? &*system.spacing : nullptr;
    // Everything is summed in unscaled units and scaled once.
    return PDFLayout::current().scale()
           * (lead + pixelsPerSecond * (spacedTime(spacing, t) - spacedTime(spacing, origin)) + padding);
}

std::vector<ScoreSystem> fixedLineSystems(const Score& score, int perLine, double measure)
{
    return clipNotesToSystems(ScoreSystem::makeFixedLines(score, perLine, measure));
}

std::vector<ScoreSystem> clipNotesToSystems(std::vector<ScoreSystem> systems)
{
    for (ScoreSystem& system : systems) {
        for (TranscribedNote& note : system.notes) {
            // Time left in the line from the onset: a note of 1 second at 3.5 in a line of 4 is
            // cut to 0.5. The tolerance leaves notes alone that overrun by rounding only, and
            // 0.001 keeps a cut note's length positive.
            const double room = system.duration - note.onset();
            if (note.duration() > room + 1e-9)
                note = note.withDuration(std::max(0.001, room));
        }
    }
    return systems;
}

} // namespace qv::PrintGeometry
