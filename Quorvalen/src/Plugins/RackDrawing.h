#pragma once

#include <QImage>
#include <QRectF>

#include <optional>

class QPainter;

namespace qv::RackDrawing {

// The rack's background over a W × H area: a dark plate and two rails with mounting holes every
// 16 points from y = 12 while y < H − 8.
void paintRails(QPainter& painter, const QRectF& area);
// The hole tops of one rail for a rack `height` high.
std::vector<double> holeTops(double height);
// One 8 × 8 screw head.
void paintScrew(QPainter& painter, QPointF topLeft);
// A side ear: a screw 6 inside the top and one 6 inside the bottom of `column` (18 wide).
void paintEar(QPainter& painter, const QRectF& column);
// The 170 × 46 snapshot plate: the snapshot filling it (cropped) or a generic faceplate.
void paintPlate(QPainter& painter, const QRectF& plate, const std::optional<QImage>& snapshot, bool bypassed);

} // namespace qv::RackDrawing
