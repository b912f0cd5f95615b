#pragma once

#include <cctype>
#include <string>

namespace qv {

/// A chord text that reads as "no chord" once upper-cased without its dots ("N.C.", "nc", "N C").
inline bool readsAsNoChord(const std::string& symbol)
{
    std::string folded;
    for (const char c : symbol) {
        if (c != '.') {
            folded += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return folded == "NC" || folded == "N C";
}

} // namespace qv
