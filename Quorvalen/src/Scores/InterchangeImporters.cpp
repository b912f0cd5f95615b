/*
 * Fills a set of import functions that turn MusicXML and Guitar Pro bytes into scores, and maps
 * each reader's failures to the library's own. MusicXML is read in one call. Guitar Pro takes up
 * to three: list the tracks, suggest one, import one. These share one opened document through a
 * shared pointer, so copies of the set share it too, and the import drops it at the end. Nothing
 * locks that state, so calls that use it must not overlap.
 */
#include "Scores/InterchangeImporters.h"

#include "QuorvalenModels/Interchange/GuitarPro/GuitarProImport.h"
#include "QuorvalenModels/Interchange/MusicXml/MusicXmlImport.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <span>

namespace qv {

namespace {

ImportFailure importFailure(const GuitarProImport::Failure& failure)
{
    using Kind = GuitarProImport::Failure::Kind;
    switch (failure.kind) {
    case Kind::container:
        // A container failure carries a second reason; only too large and locked survive the
        // mapping, and the others become unreadable.
        if (failure.container == GuitarProContainer::Failure::tooLarge)
            return ImportFailure::tooLarge;
        return failure.container == GuitarProContainer::Failure::locked ? ImportFailure::locked
                                                                        : ImportFailure::unreadable;
    case Kind::noTrack:
    case Kind::empty:
        return ImportFailure::empty;
    case Kind::tooLarge:
        return ImportFailure::tooLarge;
    case Kind::unreadable:
        break;
    }
    return ImportFailure::unreadable;
}

ImportFailure musicXMLFailure(MusicXMLImport::Failure failure)
{
    switch (failure) {
    case MusicXMLImport::Failure::empty:
        return ImportFailure::empty;
    case MusicXMLImport::Failure::tooLarge:
        return ImportFailure::tooLarge;
    case MusicXMLImport::Failure::unreadable:
        break;
    }
    return ImportFailure::unreadable;
}

GuitarProTrack libraryTrack(const GuitarProImport::Track& track)
{
    // The reader's index is 64 bits wide and the library's is an int: 3000000000 becomes
    // 2147483647 instead of wrapping.
    const auto clampedIndex = std::min<std::int64_t>(track.index, std::numeric_limits<int>::max());
    return {static_cast<int>(clampedIndex),
            track.name,
            static_cast<int>(track.tuning.size()),
            track.isBass,
            track.isPercussion,
            track.hasBassInstrument};
}

// The document read to list a file's tracks, kept for the import of the track chosen, so
// that each file is read once.
struct OpenedGuitarPro {
    Bytes data;
    std::optional<GPIF> document;
    // The tracks as listed from the document, with the tunings and note counts that the
    // automatic choice weighs and the track choice does not show.
    std::vector<GuitarProImport::Track> listed;

    // Gives the document for these bytes, parsing only when they differ from the last ones. The
    // pointer leads into this object and ends with forget() or with opening other bytes. The
    // listed tracks are left as they were.
    Outcome<const GPIF*, GuitarProImport::Failure> open(const Bytes& bytes)
    {
        // The check for a document matters after a failure: data is then empty and would equal an
        // empty input, with no document to point to.
        if (!document || data != bytes) {
            // Dropped before parsing, so a failed open leaves no earlier document behind under the
            // new bytes, and the two are not held in memory together.
            document.reset();
            data.clear();
            auto opened = GuitarProImport::open(bytes);
            if (!opened)
                return opened.failure();
            document = std::move(opened).value();
            data = bytes;
        }
        return &*document;
    }

    void forget()
    {
        document.reset();
        data.clear();
        listed.clear();
    }
};

// Readers refuse what no score can hold before building it; running out of memory on the
// way there is the same refusal, never an abort.
template <typename Result, typename Read> Result refusingWhatCannotBeHeld(Read read)
{
    try {
        return read();
    } catch (const std::bad_alloc&) {
        return ImportFailure::tooLarge;
    }
}

GPIF::TextTransform textTransform(const ScoreImporters::SectionLabels& labels)
{
    // An empty function must stay empty here: wrapped in the lambda below, it would throw
    // std::bad_function_call when called.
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
        return refusingWhatCannotBeHeld<ScoreImporters::Result>([&]() -> ScoreImporters::Result {
            ImportWarnings warnings;
            // Section labels pass through unchanged when no label function is given. The warnings
            // are filled during the import and travel with the score.
            auto imported = MusicXMLImport::importScore(
                std::as_bytes(std::span(data)), title, created,
                [&labels](const std::string& label) { return labels ? labels(label) : label; }, &warnings);
            if (auto* score = std::get_if<Score>(&imported))
                return ImportedScore(std::move(*score), warnings);
            return musicXMLFailure(std::get<MusicXMLImport::Failure>(imported));
        });
    };
    // Held by the three Guitar Pro functions below, and alive as long as any copy of them.
    auto opened = std::make_shared<OpenedGuitarPro>();
    importers.guitarProTracks = [opened](const Bytes& data) -> ScoreImporters::Tracks {
        return refusingWhatCannotBeHeld<ScoreImporters::Tracks>([&]() -> ScoreImporters::Tracks {
            const auto document = opened->open(data);
            if (!document)
                return importFailure(document.failure());
            // Keeps the full tracks for the suggestion, while the caller gets the reduced ones.
            opened->listed = GuitarProImport::tracks(*document.value());
            std::vector<GuitarProTrack> listed;
            for (const GuitarProImport::Track& track : opened->listed)
                listed.push_back(libraryTrack(track));
            return listed;
        });
    };
    // Receives tracks without the file's bytes, so it first has to find out whether they are the
    // ones listed last.
    importers.guitarProCandidate = [opened](const std::vector<GuitarProTrack>& tracks) -> std::optional<int> {
        // Same length, order, indexes and names count as the same list. A track whose index was
        // clamped does not match.
        const auto same = [&] {
            return std::equal(tracks.begin(), tracks.end(), opened->listed.begin(), opened->listed.end(),
                              [](const GuitarProTrack& shown, const GuitarProImport::Track& read) {
                                  return shown.index == read.index && shown.name == read.name;
                              });
        };
        std::vector<GuitarProImport::Track> modelTracks;
        if (same()) {
            modelTracks = opened->listed;
        } else {
            // For any other list the tracks are rebuilt from what the caller has, with an empty
            // tuning, so the choice rests on less.
            for (const GuitarProTrack& track : tracks) {
                modelTracks.push_back(
                    {track.index, track.name, {}, track.isBass, track.isPercussion, track.hasBassInstrument});
            }
        }
        const auto index = GuitarProImport::automaticTrackIndex(modelTracks);
        if (!index)
            return std::nullopt;
        return static_cast<int>(*index);
    };
    importers.guitarProTrack =
        [opened](const Bytes& data, int track, std::optional<int> drums, const std::string& title,
                 Timestamp created, const ScoreImporters::SectionLabels& labels) -> ScoreImporters::Result {
        // The result is held back so that forget() runs after a success, a failure or a lack of
        // memory alike.
        auto result = refusingWhatCannotBeHeld<ScoreImporters::Result>([&]() -> ScoreImporters::Result {
            // Reuses the document from the listing when the bytes are equal, and parses it here
            // when the tracks were never listed.
            const auto document = opened->open(data);
            if (!document)
                return importFailure(document.failure());
            const std::optional<std::int64_t> drumIndex =
                drums ? std::optional<std::int64_t>(*drums) : std::nullopt;
            ImportWarnings warnings;
            auto imported = GuitarProImport::importTrack(*document.value(), track, drumIndex, title, created,
                                                         textTransform(labels), &warnings);
            if (!imported)
                return importFailure(imported.failure());
            return ImportedScore(std::move(imported).value(), warnings);
        });
        // Frees the document and the copy of the bytes. Importing another track of the same file
        // afterwards parses it again.
        opened->forget();
        return result;
    };
    return importers;
}

} // namespace qv
