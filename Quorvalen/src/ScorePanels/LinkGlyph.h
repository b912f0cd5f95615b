#pragma once

#include "QuorvalenModels/Score/NoteLink.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace qv {

// The small drawing of a link: two note heads stepping up, a slur over them for legato
// and slide, a straight line between them for the slides. [main thread]
namespace LinkGlyph {

void paint(QPainter& painter, const QRectF& frame, NoteLink link, const QColor& tint);

} // namespace LinkGlyph

} // namespace qv
