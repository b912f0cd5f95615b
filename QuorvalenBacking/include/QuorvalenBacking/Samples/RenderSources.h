#pragma once

#include "QuorvalenBacking/Core/Stem.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace qv {

class BrassSampleSet;
class DrumKitSource;
struct GuitarPeaks;
class KeysSource;
class LoadedGuitar;
class PercussionSampleSet;
class RoomSource;
class StringsSampleSet;
class StemCache;

/// One bass note, both channels: (midi, velocity, seconds, sample rate); none when it cannot
/// be played.
using BassNoteRenderer = std::function<std::optional<Stem>(int, std::uint8_t, double, double)>;

/// The instruments a render plays. Each render job is the only user of its instrument while
/// the render runs; a render that runs beside another gets instruments of its own or ones
/// that guard themselves.
struct RenderSources {
    /// Required: the drums always render.
    DrumKitSource* kit = nullptr;
    KeysSource* keys = nullptr;
    const LoadedGuitar* guitar = nullptr;
    PercussionSampleSet* percussion = nullptr;
    BassNoteRenderer bassNote{};
    /// Without a room every group stays dry.
    const RoomSource* room = nullptr;
    StringsSampleSet* strings = nullptr;
    BrassSampleSet* brass = nullptr;
    /// For a render of a stretch of a song: the guitar peaks a render of the whole song
    /// measured, so that the stretch's guitar sounds at the song's levels.
    const GuitarPeaks* guitarPeaks = nullptr;
};

} // namespace qv
