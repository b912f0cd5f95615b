#pragma once

#include "SpokenSweep.h"

namespace qv::test {

// The texts of the app's own language, with the names that the app keeps in every language:
// the built-in pedals' names, categories and knobs, and the standard section labels.
SpokenTexts appSpokenTexts();

} // namespace qv::test
