#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

#include <functional>
#include <string>
#include <string_view>

class QPainter;

namespace qv {

// Icons drawn as templates: only their shape counts and they take the colour they
// are given. A name is looked up among the symbols first, then among the image
// resources (":/qv/icons/<name>.svg", or what the application's image source
// gives).
//
// [main thread]
namespace TemplateImage {

// Supplies an image for a name the symbols do not know (the application's
// "icone-" images); the default looks in the design's own resources.
using Source = std::function<QImage(std::string_view name, QSize pixelSize)>;
void setSource(Source source);

// Paints the icon stretched to `rect` in `color`. Unknown names draw nothing.
void paint(QPainter& painter, std::string_view name, const QRectF& rect, const QColor& color);

} // namespace TemplateImage

} // namespace qv
