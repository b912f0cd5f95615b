/*
 * Looks up the texts of pitches and scales by building localization keys or note names from their
 * values.
 */
#include "Scales/ScaleTexts.h"

#include "QuorvalenModels/Theory/Scale.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"

#include <algorithm>

namespace qv {

std::string spokenNoteName(int pitch)
{
    // The remainder keeps the sign in C++: -1 % 12 is -1, and adding 12 before the second
    // remainder gives 11.
    return Localizer::shared().text("a11y.note." + std::to_string(((pitch % 12) + 12) % 12));
}

std::string scaleDisplayName(const Scale& scale)
{
    std::string id = scale.id;
    std::erase(id, ' ');
    return Localizer::shared().translation("scale." + id).value_or(scale.name);
}

std::string tonicTitle(int pitchClass)
{
    const std::string sharp = NoteNaming::pitchClassName(pitchClass, false);
    const std::string flat = NoteNaming::pitchClassName(pitchClass, true);
    return sharp == flat ? sharp : sharp + "/" + flat;
}

} // namespace qv
