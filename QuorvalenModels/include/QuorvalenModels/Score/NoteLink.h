#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

/// How a note joins the note before it.
enum class NoteLink { none, legato, slide, shiftSlide };

inline constexpr std::array allNoteLinks{NoteLink::none, NoteLink::legato, NoteLink::slide,
                                         NoteLink::shiftSlide};

/// The legato technique a link stands for, derived from the two pitches.
enum class LegatoTechnique { hammerOn, pullOff };

std::string_view name(NoteLink link);
/// legato and slide are drawn with a slur.
bool isSlurred(NoteLink link);
bool isSlide(NoteLink link);
/// Hammer-on going up, pull-off going down, none for the same pitch.
std::optional<LegatoTechnique> legatoTechniqueBetween(std::int64_t previousMidi, std::int64_t linkedMidi);

nlohmann::json toJson(NoteLink link);
/// Throws JsonReadError for a wrong type or an unknown name.
NoteLink noteLinkFromJson(const nlohmann::json& value);

} // namespace qv
