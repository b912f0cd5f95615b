#pragma once

namespace qv {

class ScoreLibrary;

// The scores that songs play as their own bass lines, kept apart from the user's score
// library in a folder of their own. Made on first use. [main thread]
ScoreLibrary& bassLineLibrary();

} // namespace qv
