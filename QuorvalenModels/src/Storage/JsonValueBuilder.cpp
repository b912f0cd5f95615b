/*
 * Builds a JSON tree from parser events. A stack of pointers tracks the open containers; each new
 * value goes into the innermost one, or becomes the root if none is open. The calls that finish a
 * value return true once the root is complete.
 */
#include "QuorvalenModels/Storage/JsonValueBuilder.h"

#include <utility>

namespace qv {

nlohmann::json& JsonValueBuilder::place(nlohmann::json&& value)
{
    if (open_.empty()) {
        root_ = std::move(value);
        return root_;
    }
    // Only the innermost container grows, so the pointers to those around it stay valid.
    if (open_.back()->is_array()) {
        return open_.back()->emplace_back(std::move(value));
    }
    *member_ = std::move(value);
    return *member_;
}

bool JsonValueBuilder::scalar(nlohmann::json&& value)
{
    place(std::move(value));
    return open_.empty();
}

void JsonValueBuilder::startObject()
{
    open_.push_back(&place(nlohmann::json(nlohmann::json::value_t::object)));
}

void JsonValueBuilder::key(std::string&& name)
{
    // A repeated key yields the same slot, so its last value wins.
    member_ = &(*open_.back())[std::move(name)];
}

bool JsonValueBuilder::close()
{
    open_.pop_back();
    return open_.empty();
}

bool JsonValueBuilder::endObject()
{
    return close();
}

void JsonValueBuilder::startArray()
{
    open_.push_back(&place(nlohmann::json(nlohmann::json::value_t::array)));
}

bool JsonValueBuilder::endArray()
{
    return close();
}

nlohmann::json JsonValueBuilder::take()
{
    return std::exchange(root_, nullptr);
}

} // namespace qv
