#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace qv {

/// Builds one JSON value from parse events (DocumentJsonEvents order). Each call returns
/// true once the value is complete; take() then hands it over and the builder can start
/// again. A repeated key keeps its last value, as parsing a whole document does.
class JsonValueBuilder {
public:
    bool scalar(nlohmann::json&& value);
    void startObject();
    void key(std::string&& name);
    bool endObject();
    void startArray();
    bool endArray();

    nlohmann::json take();

private:
    nlohmann::json& place(nlohmann::json&& value);
    bool close();

    nlohmann::json root_;
    std::vector<nlohmann::json*> open_;
    nlohmann::json* member_ = nullptr;
};

} // namespace qv
