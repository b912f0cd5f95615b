#pragma once

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/DesignSettings.h"

#include <map>

namespace qv::test {

class FakeDesignSettings : public DesignSettings {
public:
    std::optional<std::string> text(std::string_view key) const override
    {
        const auto found = values.find(std::string(key));
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    void setText(std::string_view key, std::string_view value) override
    {
        values[std::string(key)] = std::string(value);
    }

    std::map<std::string, std::string> values;
};

// Switches the tokens' adaptation and the applied scheme for one test and puts
// both back afterwards.
class AppearanceScope {
public:
    AppearanceScope(bool adaptive, ColorScheme scheme);
    ~AppearanceScope();

private:
    bool wasAdaptive_;
    BrandAppearance::Mode previousMode_;
};

} // namespace qv::test
