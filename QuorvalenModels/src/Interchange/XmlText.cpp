/*
 * Copies a text into a new string byte by byte, replacing the five markup characters and dropping
 * control bytes.
 */
#include "Interchange/XmlText.h"

namespace qv {

std::string xmlEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '\t':
        case '\n':
        case '\r':
            out.push_back(c);
            break;
        default:
            // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 letters,
            // would compare as negative and be dropped.
            if (static_cast<unsigned char>(c) >= 0x20)
                out.push_back(c);
        }
    }
    return out;
}

} // namespace qv
