#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::musicxml {

/// Appends `indent` spaces, the text and a newline: every element of the documents we
/// write stands on its own line.
inline void appendLine(std::string& out, int indent, std::string_view text)
{
    out.append(static_cast<std::size_t>(indent), ' ');
    out.append(text);
    out.push_back('\n');
}

/// Decimal without grouping, whatever the locale.
inline std::string decimal(std::int64_t value)
{
    return std::to_string(value);
}

/// `<name>value</name>`.
inline std::string element(std::string_view name, std::string_view value)
{
    std::string text;
    text.reserve(name.size() * 2 + value.size() + 5);
    text.append("<").append(name).append(">").append(value).append("</").append(name).append(">");
    return text;
}

inline std::string element(std::string_view name, std::int64_t value)
{
    return element(name, decimal(value));
}

} // namespace qv::musicxml
