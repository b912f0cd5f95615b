#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace qv {

// Textures drawn once into a pixmap, kept by what they show (`key`: the finish and the
// skin), their size in points and the screen's pixel ratio, so a redraw of the head
// (a knob turning) only copies them. [main thread]
namespace SkinLayerCache {

QPixmap layer(const QString& key, QSize size, double pixelRatio, const std::function<void(QPainter&)>& paint);

} // namespace SkinLayerCache

} // namespace qv
