#pragma once

#include "Pedals/PedalDesign.h"

#include <vector>

namespace qv {

class DisplayCanvas;

// The oscilloscope pictures of the six creative pedals. [main thread]
void paintCreativeScreen(DisplayCanvas& canvas, CreativeVisual visual, const std::vector<float>& values);

} // namespace qv
