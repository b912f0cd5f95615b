/*
 * Converts the tab, staff and both display choices to and from raw strings, which also form the
 * ends of label keys.
 */
#include "QuorvalenModels/Engraving/TranscriptionDisplay.h"

namespace qv {

std::string_view rawValue(TranscriptionDisplay display)
{
    switch (display) {
    case TranscriptionDisplay::tab:
        return "tab";
    case TranscriptionDisplay::staff:
        return "staff";
    case TranscriptionDisplay::both:
        return "both";
    }
    return "both";
}

// Searches through rawValue, so both directions share one spelling; the match is exact and
// anything else gives nothing.
std::optional<TranscriptionDisplay> transcriptionDisplayFromRaw(std::string_view raw)
{
    for (TranscriptionDisplay display : allTranscriptionDisplays) {
        if (rawValue(display) == raw) {
            return display;
        }
    }
    return std::nullopt;
}

std::string labelKey(TranscriptionDisplay display)
{
    return "transcription.view." + std::string(rawValue(display));
}

} // namespace qv
