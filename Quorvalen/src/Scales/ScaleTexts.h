#pragma once

#include <string>

namespace qv {

struct Scale;

// The texts the Scales tab shows for its values. [main thread]

// The localised "a11y.note.<0…11>" of a pitch (any integer, taken modulo 12).
std::string spokenNoteName(int pitch);
// "scale." + id without spaces when translated, else the scale's own name.
std::string scaleDisplayName(const Scale& scale);
// The tonic list's title of a pitch class in the language's naming: "C", or "C♯/D♭"
// ("Do♯/Re♭") where the two spellings differ.
std::string tonicTitle(int pitchClass);

} // namespace qv
