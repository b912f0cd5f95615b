/*
 * Maps the notation choices to their stored words and back; the reverse lookup compares against
 * the forward one, so the two directions agree.
 */
#include "Scores/TranscriptionDisplay.h"

namespace qv {

std::string_view rawValue(TranscriptionDisplay display)
{
    switch (display) {
    case TranscriptionDisplay::tab:
        return "tab";
    case TranscriptionDisplay::staff:
        return "staff";
    case TranscriptionDisplay::both:
        break;
    }
    return "both";
}

std::optional<TranscriptionDisplay> transcriptionDisplayFromRaw(std::string_view raw)
{
    for (const auto display :
         {TranscriptionDisplay::tab, TranscriptionDisplay::staff, TranscriptionDisplay::both}) {
        if (rawValue(display) == raw)
            return display;
    }
    // Matching is exact, so "staff" is found but "Staff" gives nullopt.
    return std::nullopt;
}

} // namespace qv
