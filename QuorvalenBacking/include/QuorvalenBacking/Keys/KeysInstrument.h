#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qv {

namespace BackingResources {

/// The keys instrument of a song: two sampled, five synthesised.
enum class Keys { piano, vibes, organ, synth, clav, electricPiano, sequencer };

inline constexpr std::array<Keys, 7> allKeys{Keys::piano, Keys::vibes,         Keys::organ,    Keys::synth,
                                             Keys::clav,  Keys::electricPiano, Keys::sequencer};

} // namespace BackingResources

/// How songs store the instrument: "rhodes" for the electric piano, "sequence" for the sequencer.
std::string_view rawValue(BackingResources::Keys keys);
/// The instrument of a stored text; "sequencer" is read as the sequencer too, since songs were
/// written with either spelling. None for any other text.
std::optional<BackingResources::Keys> keysFromRawValue(std::string_view text);
/// Played by a synthesised voice rather than from samples.
bool isSynthesized(BackingResources::Keys keys);

} // namespace qv
