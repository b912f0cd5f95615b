#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// Which notation a score view shows: tablature, staff or both. Settings store its raw
/// value under "transcriptionDisplay", shared by the score windows and the library.
enum class TranscriptionDisplay { tab, staff, both };
inline constexpr TranscriptionDisplay allTranscriptionDisplays[] = {
    TranscriptionDisplay::tab, TranscriptionDisplay::staff, TranscriptionDisplay::both};
/// "tab", "staff", "both".
std::string_view rawValue(TranscriptionDisplay display);
/// The display of a raw value; none for any other text.
std::optional<TranscriptionDisplay> transcriptionDisplayFromRaw(std::string_view raw);
/// The localisation key of its label: "transcription.view." and the raw value.
std::string labelKey(TranscriptionDisplay display);

} // namespace qv
