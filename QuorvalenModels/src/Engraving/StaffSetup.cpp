#include "QuorvalenModels/Engraving/StaffRenderer.h"
#include "QuorvalenModels/Score/Score.h"

#include "LineShared.h"

namespace qv {

StaffRenderer StaffRenderer::forScore(const Score& score, StaffMetrics metrics, double scale)
{
    StaffRenderer renderer;
    renderer.notes = score.notes;
    renderer.metrics = metrics;
    renderer.scale = scale;
    renderer.quarter = score.tempo.secondsPerQuarter();
    renderer.measure = score.tempo.secondsPerMeasure();
    renderer.key = score.displayedKeySignature();
    renderer.signature = score.tempo.signature();
    renderer.gridDivision = RhythmGrid::Division::sixteenth;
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
    StaffRenderer copy = *this;
    if (score.grid.isEmpty()) {
        return copy;
    }
    const MeasureMap map = score.measureMap();
    const double q = score.tempo.secondsPerQuarter();
    std::vector<ChordPlacement> placements;
    for (const ChordEntry& entry : score.grid.entries()) {
        const double unit = lengthInQuarters(map.signatureAt(entry.measure()).unit());
        const double time = map.timeOfMeasure(entry.measure())
                            + static_cast<double>(entry.beat() - 1) * unit * q - system.start;
        if (time >= -1e-9 && time < system.duration - 1e-9) {
            placements.push_back({std::max(0.0, time), entry.symbol()});
        }
    }
    copy.chordPlacements = std::move(placements);
    return copy;
}

} // namespace qv
