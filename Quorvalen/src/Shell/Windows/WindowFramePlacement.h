#pragma once

#include <QRect>
#include <QString>

#include <optional>
#include <vector>

namespace qv {

// The stored form of a window frame: "{{x, y}, {width, height}}", in logical
// pixels, with the origin at the top left of the virtual desktop.
QString frameText(const QRect& frame);
std::optional<QRect> parseFrameText(const QString& text);

// Where a remembered frame is put back:
// - a frame of 100 pixels or less in either direction is not restored (nothing);
// - while another open window of the same kind has its top-left corner within
//   4 pixels of the frame's, the frame moves 24 pixels right and down (each
//   window matches once);
// - when 200 pixels or less of its width lie on the screen's available area, it
//   moves to 40 pixels from that area's left and top edges, keeping its size.
std::optional<QRect> placeRestoredFrame(const QRect& stored, const std::vector<QRect>& sameKindFrames,
                                        const std::optional<QRect>& availableArea);

} // namespace qv
