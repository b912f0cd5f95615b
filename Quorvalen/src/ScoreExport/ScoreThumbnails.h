#pragma once

#include "QuorvalenModels/Engraving/TranscriptionDisplay.h"

#include <QImage>

#include <functional>
#include <optional>

namespace qv {

class Score;

/// The first four lines of a score engraved as on a printed page (default paper and size),
/// 18 points apart, with its drum hits when `drums` holds, drawn at twice
/// `width` pixels for sharp library cards; none for a score without notes. [main thread]
std::optional<QImage> scoreThumbnail(const Score& score, TranscriptionDisplay display, bool drums,
                                     double width);

/// The same in two steps: the page is laid out here [any thread], and the drawing it
/// gives paints it [main thread]; no drawing for a score without notes.
std::function<std::optional<QImage>()> thumbnailDrawing(const Score& score, TranscriptionDisplay display,
                                                        bool drums, double width);

} // namespace qv
