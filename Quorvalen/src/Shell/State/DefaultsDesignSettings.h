#pragma once

#include "QuorvalenDesign/DesignSettings.h"

namespace qv {

class DefaultsStore;

// The design system's settings, kept in the application's defaults store.
// [main thread]
class DefaultsDesignSettings final : public DesignSettings {
public:
    explicit DefaultsDesignSettings(DefaultsStore& defaults) : defaults_(defaults) {}

    std::optional<std::string> text(std::string_view key) const override;
    void setText(std::string_view key, std::string_view value) override;

private:
    DefaultsStore& defaults_;
};

} // namespace qv
