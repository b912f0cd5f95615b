#pragma once

#include "Notation/EngravingInk.h"

#include "QuorvalenModels/Engraving/StaffRenderer.h"

#include <QRectF>
#include <QString>

#include <map>
#include <vector>

class QPainter;

namespace qv {

/// What every staff drawing pass reads: the painter, the line and its ink, with the
/// placed notes and beams computed once per draw.
struct StaffPassContext {
    QPainter& painter;
    const StaffRenderer& line;
    const EngravingInk& ink;
    std::vector<NotatedEvent> figures;
    std::vector<StaffRenderer::Placed> placed;
    std::vector<StaffRenderer::Beam> beams;
    std::map<std::size_t, std::size_t> beamIndex;
    StaffRenderer::SplitLine split;
    double top = 0; ///< the line's top margin, computed once per draw

    double y(std::int64_t step) const { return line.yOfStep(step, top); }

    bool stemsUp(std::size_t index) const { return StaffRenderer::stemsUp(index, beamIndex, beams, placed); }
    /// The colour and opacity of a note and everything attached to it.
    QColor noteInk(const TranscribedNote& note) const;
};

namespace StaffPasses {

void drawStaffFrame(const StaffPassContext& c);
void drawNotes(const StaffPassContext& c);
void drawLedgerLines(const StaffPassContext& c, std::int64_t step, double x);
void drawTechniqueBand(const StaffPassContext& c);
/// A dynamic as drawn below the staff: its text and box, in unscaled line coordinates.
struct DynamicMark {
    QString text;
    QRectF box;
};
/// The dynamics the line shows, each clear of the one before it.
std::vector<DynamicMark> dynamicMarks(const StaffRenderer& line,
                                      const std::vector<StaffRenderer::Placed>& placed);
void drawDynamics(const StaffPassContext& c);
void drawBeams(const StaffPassContext& c);
void drawLinks(const StaffPassContext& c);
void drawRests(const StaffPassContext& c);
void drawTuplets(const StaffPassContext& c);
void drawChordSymbols(const StaffPassContext& c);
void drawDrumRow(const StaffPassContext& c);
void drawCursor(const StaffPassContext& c);

} // namespace StaffPasses

} // namespace qv
