#pragma once

#include <ostream>
#include <string_view>

namespace qv::test {

// Writes text in double quotes with line breaks, tabs, quotes and backslashes escaped, so
// that a test parameter printed from it stays on one line (CTest names its tests after the
// printed parameter) and reads as the source spells it. Other bytes, UTF-8 included, pass.
inline void printQuoted(std::string_view text, std::ostream& out)
{
    out << '"';
    for (const char c : text) {
        switch (c) {
        case '\n':
            out << "\\n";
            break;
        case '\r':
            out << "\\r";
            break;
        case '\t':
            out << "\\t";
            break;
        case '"':
            out << "\\\"";
            break;
        case '\\':
            out << "\\\\";
            break;
        default:
            out << c;
        }
    }
    out << '"';
}

} // namespace qv::test
