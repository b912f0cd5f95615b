/*
 * Holds one pedal control's value together with its range, and converts between that value and its
 * position within the range.
 */
#include "QuorvalenModels/Effects/PedalParameter.h"

#include <utility>

namespace qv {

// The short name falls back to the member through this->name, since the parameter of the same name
// has been moved from by then.
PedalParameter::PedalParameter(std::string id, std::string name, std::optional<std::string> shortName,
                               float value, float minValue, float maxValue, std::string unit)
    : id(std::move(id)), name(std::move(name)), shortName(shortName ? std::move(*shortName) : this->name),
      value(value), minValue(minValue), maxValue(maxValue), defaultValue(value), unit(std::move(unit))
{
}

// Not clamped: a range of 0 to 10 with value 2.5 gives 0.25, and value 12 gives 1.2.
float PedalParameter::normalizedValue() const noexcept
{
    return (value - minValue) / (maxValue - minValue);
}

void PedalParameter::setNormalizedValue(float position) noexcept
{
    value = (maxValue - minValue) * position + minValue;
}

} // namespace qv
