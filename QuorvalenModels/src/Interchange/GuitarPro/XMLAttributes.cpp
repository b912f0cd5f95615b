/*
 * Keeps name and value pairs sorted by name, which lets emplace refuse a duplicate without
 * changing anything.
 */
#include "QuorvalenModels/Interchange/GuitarPro/XMLAttributes.h"

namespace qv {

bool XMLAttributes::emplace(std::string_view name, std::string_view value)
{
    std::size_t place = 0;
    while (place < count_ && at(place).first < name) {
        ++place;
    }
    if (place < count_ && at(place).first == name) {
        return false;
    }
    // rest_ grows from the second entry on. The extra slot at the end gives the loop below room to
    // move the larger names up by one.
    if (count_ > 0) {
        rest_.emplace_back();
    }
    for (std::size_t i = count_; i > place; --i) {
        at(i) = std::move(at(i - 1));
    }
    Entry& entry = at(place);
    entry.first = name;
    entry.second = value;
    ++count_;
    return true;
}

std::optional<std::string_view> XMLAttributes::find(std::string_view name) const
{
    for (std::size_t i = 0; i < count_; ++i) {
        if (at(i).first == name) {
            return std::string_view(at(i).second);
        }
    }
    return std::nullopt;
}

} // namespace qv
