#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

#include <string>
#include <string_view>

class QPainter;

namespace qv {

// Icons drawn as templates: only their shape counts and they take the colour they
// are given. A name is looked up among the symbols first, then among the image
// resources (":/qv/icons/<name>.svg").
//
// [main thread]
namespace TemplateImage {

// Paints the icon stretched to `rect` in `color`. Unknown names draw nothing.
void paint(QPainter& painter, std::string_view name, const QRectF& rect, const QColor& color);

} // namespace TemplateImage

} // namespace qv
