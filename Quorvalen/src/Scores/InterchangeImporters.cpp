#include "Scores/InterchangeImporters.h"

#include "QuorvalenModels/Interchange/GuitarPro/GuitarProImport.h"
#include "QuorvalenModels/Interchange/MusicXml/MusicXmlImport.h"

#include <limits>
#include <span>

namespace qv {

namespace {

ImportFailure importFailure(const GuitarProImport::Failure& failure)
{
    using Kind = GuitarProImport::Failure::Kind;
    switch (failure.kind) {
    case Kind::container:
        return failure.container == GuitarProContainer::Failure::locked ? ImportFailure::locked
                                                                        : ImportFailure::unreadable;
    case Kind::noTrack:
    case Kind::empty:
        return ImportFailure::empty;
    case Kind::unreadable:
        break;
    }
    return ImportFailure::unreadable;
}

GuitarProTrack libraryTrack(const GuitarProImport::Track& track)
{
    const auto clampedIndex = std::min<std::int64_t>(track.index, std::numeric_limits<int>::max());
    return {static_cast<int>(clampedIndex), track.name, static_cast<int>(track.tuning.size()), track.isBass,
            track.isPercussion};
}

GPIF::TextTransform textTransform(const ScoreImporters::SectionLabels& labels)
{
    if (!labels)
        return {};
    return [labels](const std::string& text) { return labels(text); };
}

} // namespace

ScoreImporters interchangeImporters()
{
    ScoreImporters importers;
    importers.musicXML = [](const Bytes& data, const std::string& title, Timestamp created,
                            const ScoreImporters::SectionLabels& labels) -> ScoreImporters::Result {
        auto imported = MusicXMLImport::importScore(
            std::as_bytes(std::span(data)), title, created,
            [&labels](const std::string& label) { return labels ? labels(label) : label; });
        if (auto* score = std::get_if<Score>(&imported))
            return std::move(*score);
        return std::get<MusicXMLImport::Failure>(imported) == MusicXMLImport::Failure::empty
                   ? ImportFailure::empty
                   : ImportFailure::unreadable;
    };
    importers.guitarProTracks = [](const Bytes& data) -> ScoreImporters::Tracks {
        const auto document = GuitarProImport::open(data);
        if (!document)
            return importFailure(document.failure());
        std::vector<GuitarProTrack> listed;
        for (const GuitarProImport::Track& track : GuitarProImport::tracks(document.value()))
            listed.push_back(libraryTrack(track));
        return listed;
    };
    importers.guitarProCandidate = [](const std::vector<GuitarProTrack>& tracks) -> std::optional<int> {
        std::vector<GuitarProImport::Track> modelTracks;
        for (const GuitarProTrack& track : tracks) {
            modelTracks.push_back({track.index, track.name, {}, track.isBass, track.isPercussion});
        }
        const auto index = GuitarProImport::automaticTrackIndex(modelTracks);
        if (!index)
            return std::nullopt;
        return static_cast<int>(*index);
    };
    importers.guitarProTrack = [](const Bytes& data, int track, std::optional<int> drums,
                                  const std::string& title, Timestamp created,
                                  const ScoreImporters::SectionLabels& labels) -> ScoreImporters::Result {
        const auto document = GuitarProImport::open(data);
        if (!document)
            return importFailure(document.failure());
        const std::optional<std::int64_t> drumIndex =
            drums ? std::optional<std::int64_t>(*drums) : std::nullopt;
        auto imported = GuitarProImport::importTrack(document.value(), track, drumIndex, title, created,
                                                     textTransform(labels));
        if (!imported)
            return importFailure(imported.failure());
        return std::move(imported).value();
    };
    return importers;
}

} // namespace qv
