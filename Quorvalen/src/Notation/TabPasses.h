#pragma once

#include "Notation/EngravingInk.h"

#include "QuorvalenModels/Engraving/TabRenderer.h"

class QPainter;

namespace qv {

/// What every tablature drawing pass reads, with the fingering computed once per draw.
struct TabPassContext {
    QPainter& painter;
    const TabRenderer& line;
    const EngravingInk& ink;
    TabFingering::Result fingering;
    std::vector<TabRenderer::Placement> placements;

    /// The fret-number label of a placed note.
    std::string label(const TabRenderer::Placement& placement) const;
};

namespace TabPasses {

void drawLinks(const TabPassContext& c);
void drawFretNumbers(const TabPassContext& c);
void drawGraceNotes(const TabPassContext& c);
void drawTechniqueBand(const TabPassContext& c);

} // namespace TabPasses

} // namespace qv
