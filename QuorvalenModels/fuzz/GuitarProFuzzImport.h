#pragma once

// What the score import does with a Guitar Pro document, for the fuzz targets: list the
// tracks, then import every one of them with the first drum track.
#include "QuorvalenModels/Interchange/GuitarPro/GuitarProImport.h"

#include <cstdint>
#include <optional>
#include <span>

namespace qv::fuzz {

inline void importEveryTrack(const GPIF& document)
{
    const auto tracks = GuitarProImport::tracks(document);
    (void)GuitarProImport::automaticTrackIndex(tracks);
    const auto drums = GuitarProImport::firstPercussionTrackIndex(tracks);
    for (const auto& track : tracks) {
        (void)GuitarProImport::importTrack(document, track.index, drums, "fuzz", Timestamp{},
                                           [](const std::string& name) { return name; });
    }
}

inline void importGPIF(std::span<const std::uint8_t> gpif)
{
    if (const std::optional<GPIF> document = GPIF::init(gpif)) {
        importEveryTrack(*document);
    }
}

inline void importFile(std::span<const std::uint8_t> bytes)
{
    if (const auto document = GuitarProImport::open(bytes)) {
        importEveryTrack(document.value());
    }
}

} // namespace qv::fuzz
