#pragma once

#include <QImage>

class QWidget;

namespace qv {

// Pins a widget drawn off-screen to the dark scheme, so that images of it look the
// same whatever the user's appearance. [main thread]
void brandFixedForRendering(QWidget& content);

// Renders a widget at its current size into an image at `scale` pixels per point,
// pinned to the dark scheme (the score export and the library thumbnails).
// [main thread]
QImage brandImageRenderer(QWidget& content, double scale = 1);

} // namespace qv
