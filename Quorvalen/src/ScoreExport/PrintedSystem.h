#pragma once

#include "ScoreExport/PrintBlock.h"
#include "ScoreExport/PrintGeometry.h"

#include "QuorvalenModels/Engraving/StaffRenderer.h"
#include "QuorvalenModels/Engraving/TabRenderer.h"
#include "QuorvalenModels/Engraving/TranscriptionDisplay.h"

#include <QImage>

#include <optional>

namespace qv {

class Score;

/// One printed line: a marks or section band, the staff and tab lines cropped to their
/// ink and, when lyrics are printed, the lyrics band. [main thread]
namespace PrintedSystem {

struct Views {
    std::optional<StaffRenderer> staff;
    std::optional<TabRenderer> tab;
};

/// The staff and tab renderers of a line set up for paper: drums on the staff (on the tab
/// when it stands alone), the staff's technique band only without the tab.
Views systemView(TranscriptionDisplay display, const ScoreSystem& system, const StaffMetrics& staffMetrics,
                 const Score& score, const TabMetrics& tabMetrics);
/// The natural width of the stacked views, in page points.
double naturalWidth(const Views& views);

/// The first and last rows with ink of an image, in points at rasterisation scale 2,
/// and the image's height in points; none without ink.
struct InkBounds {
    double top = 0;
    double bottom = 0;
    double total = 0;
};
std::optional<InkBounds> inkBounds(const QImage& image);
/// The line moved up to its ink and given the height of its ink plus `margin` above and
/// below; a line without ink keeps its full height.
PrintBlock croppedStaff(const StaffRenderer& renderer, double margin = 3);
PrintBlock croppedTab(const TabRenderer& renderer, double margin = 3);

/// The notation of a line with the lyrics band under it when `bandHeight` is above 0.
PrintBlock content(const ScoreSystem& system, const Score& score, TranscriptionDisplay display,
                   double pixelsPerSecond, double bandHeight);
/// The content with the band of marks, or of section labels and endings, above it.
PrintBlock row(const ScoreSystem& system, const Score& score, TranscriptionDisplay display,
               double pixelsPerSecond, double bandHeight);
/// The row at the line's own horizontal scale.
PrintBlock printed(const ScoreSystem& system, const Score& score, const PrintGeometry::Plan& plan,
                   TranscriptionDisplay display, double bandHeight);

} // namespace PrintedSystem

} // namespace qv
