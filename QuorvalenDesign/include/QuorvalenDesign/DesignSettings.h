#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The stored settings the design system reads and writes, as texts by key. The
// application hands in an adapter over its defaults store; tests give a fake.
//
// [main thread]
class DesignSettings {
public:
    virtual ~DesignSettings() = default;
    // The text stored under `key`; nothing when absent or not a text.
    virtual std::optional<std::string> text(std::string_view key) const = 0;
    virtual void setText(std::string_view key, std::string_view value) = 0;
};

} // namespace qv
