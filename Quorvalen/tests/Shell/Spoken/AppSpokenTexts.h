#pragma once

#include "SpokenSweep.h"

namespace qv::test {

// The texts of the app's own language, with the names that the app keeps in every language:
// the built-in pedals' names, categories and knobs, the standard section labels and the notes'
// letters.
SpokenTexts appSpokenTexts();

} // namespace qv::test
