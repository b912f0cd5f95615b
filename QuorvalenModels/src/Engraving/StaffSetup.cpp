/*
 * Builds a staff renderer for a score and fits it to one line at a time. forScore sets what holds
 * for the whole score, and the applying functions each return a changed copy, so one base renderer
 * can serve many lines. Their results can be chained.
 */
#include "QuorvalenModels/Engraving/ChordTimeline.h"
#include "QuorvalenModels/Engraving/StaffRenderer.h"
#include "QuorvalenModels/Score/Score.h"

#include "LineShared.h"

namespace qv {

StaffRenderer StaffRenderer::forScore(const Score& score, StaffMetrics metrics, double scale)
{
    StaffRenderer renderer;
    renderer.metrics = metrics;
    renderer.scale = scale;
    renderer.quarter = score.tempo.secondsPerQuarter();
    renderer.measure = score.tempo.secondsPerMeasure();
    renderer.key = score.displayedKeySignature();
    renderer.signature = score.tempo.signature();
    renderer.gridDivision = RhythmGrid::Division::sixteenth;
    // This flag also reaches the line end: applyingSystem copies it into endsAtLastBar.
    renderer.exactDurations = true;
    renderer.grid = score.grid;
    return renderer;
}

StaffRenderer StaffRenderer::applyingVarying(const std::optional<ScoreSystem::Varying>& varying) const
{
    StaffRenderer copy = *this;
    if (!varying) {
        return copy;
    }
    copy.lineMeasures = varying->line;
    // The measure length is converted from this renderer's signature to the line's. Both old
    // values are read from this object and not from the copy, so the order of the assignments does
    // not matter.
    copy.measure = measureForSignature(measure, signature, varying->signature);
    copy.signature = varying->signature;
    return copy;
}

StaffRenderer StaffRenderer::applyingSystem(const ScoreSystem& system) const
{
    StaffRenderer copy = *this;
    copy.notes = system.notes;
    copy.showsLeadingSignature = system.showsSignature;
    copy.endsAtLastBar = exactDurations;
    copy.spacing = system.spacing;
    copy.spellings = system.spellings;
    copy.transposition = system.transposition;
    // A system without ties that is not the last leaves lineEnd unset and these fields as they
    // were in the renderer.
    if (!system.incoming.empty() || !system.outgoing.empty() || system.isFinal) {
        copy.incoming = system.incoming;
        copy.outgoing = system.outgoing;
        copy.lineEnd = system.duration;
        copy.isFinalLine = system.isFinal;
    }
    return copy;
}

StaffRenderer StaffRenderer::applyingGrid(const ScoreSystem& system, const Score& score) const
{
    // Builds a chord timeline for this one call. When many systems are drawn, the overload that
    // takes a timeline avoids repeating that work.
    return applyingGrid(system, ChordTimeline(score));
}

StaffRenderer StaffRenderer::applyingGrid(const ScoreSystem& system, const ChordTimeline& chords) const
{
    StaffRenderer copy = *this;
    if (chords.isEmpty()) {
        return copy;
    }
    copy.chordPlacements = chords.placements(system.start, system.duration);
    return copy;
}

} // namespace qv
