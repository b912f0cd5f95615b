#pragma once

#include <optional>
#include <string_view>

namespace qv {

// Which notation a score view draws: tablature, staff or both. Stored under
// "transcriptionDisplay", shared by the score windows and the library.
enum class TranscriptionDisplay { tab, staff, both };

std::string_view rawValue(TranscriptionDisplay display);
std::optional<TranscriptionDisplay> transcriptionDisplayFromRaw(std::string_view raw);

} // namespace qv
