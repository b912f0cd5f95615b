#pragma once

#include "Scores/ScoreImporters.h"

namespace qv {

// The library's readers of MusicXML and Guitar Pro files, over the interchange models.
ScoreImporters interchangeImporters();

} // namespace qv
