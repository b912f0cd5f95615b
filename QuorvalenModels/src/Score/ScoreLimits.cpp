#include "QuorvalenModels/Score/ScoreLimits.h"

#include "QuorvalenModels/Storage/DocumentJson.h"

#include <string>

namespace qv {

std::int64_t checkedMeasure(std::int64_t measure, std::string_view key)
{
    if (measure > maximumMeasureNumber) {
        throw JsonReadError("\"" + std::string(key) + "\" names measure " + std::to_string(measure)
                            + ", beyond the last measure a score may have");
    }
    return measure;
}

} // namespace qv
