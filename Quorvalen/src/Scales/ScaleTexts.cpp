#include "Scales/ScaleTexts.h"

#include "QuorvalenModels/Theory/NoteName.h"
#include "QuorvalenModels/Theory/Scale.h"
#include "Shell/Localization/Localizer.h"

#include <algorithm>

namespace qv {

std::string spokenNoteName(int pitch)
{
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
    const auto index = static_cast<std::size_t>(((pitchClass % 12) + 12) % 12);
    const std::string sharp(NoteName::sharpNames()[index]);
    const std::string flat(NoteName::flatNames()[index]);
    return sharp == flat ? sharp : sharp + "/" + flat;
}

} // namespace qv
