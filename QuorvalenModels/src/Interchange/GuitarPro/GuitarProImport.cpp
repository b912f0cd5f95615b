#include "QuorvalenModels/Interchange/GuitarPro/GuitarProImport.h"

#include "QuorvalenModels/Interchange/GuitarPro/GuitarProLegacy.h"

#include "BarTiming.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>

namespace qv::GuitarProImport {

namespace {

// Words that name a bass in the track names of several languages.
constexpr std::array<std::string_view, 5> bassWords{"bass", "basse", "bajo", "basso", "bassi"};

std::string lowerCased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool contains(std::string_view text, std::string_view word)
{
    return text.find(word) != std::string_view::npos;
}

bool allEqual(const std::vector<std::int64_t>& values)
{
    return std::adjacent_find(values.begin(), values.end(), std::not_equal_to<>()) == values.end();
}

std::optional<std::int64_t> onlyOne(const std::vector<const Track*>& tracks)
{
    return tracks.size() == 1 ? std::optional(tracks.front()->index) : std::nullopt;
}

// Keeps the tracks that pass when some do; all of them when none does.
void narrow(std::vector<const Track*>& tracks, const std::function<bool(const Track&)>& passes)
{
    std::vector<const Track*> kept;
    std::copy_if(tracks.begin(), tracks.end(), std::back_inserter(kept),
                 [&](const Track* t) { return passes(*t); });
    if (!kept.empty()) {
        tracks = std::move(kept);
    }
}

// E1, the open low string of a four-string bass.
constexpr std::int64_t lowE = 28;

// A bass's strings: four to six, the lowest at E1 or below. A guitar tuned down, or a
// track named after a bass sound, has none of them.
bool hasBassStrings(const Track& track)
{
    return track.tuning.size() >= 4 && track.tuning.size() <= 6
           && *std::min_element(track.tuning.begin(), track.tuning.end()) <= lowE;
}

bool hasBassName(const Track& track)
{
    const std::string name = lowerCased(track.name);
    return std::any_of(bassWords.begin(), bassWords.end(),
                       [&](std::string_view word) { return contains(name, word); });
}

// For each of the given tracks, the beats that hold a note in the first voice of its first
// staff, in one walk of the master bars: each bar list is read once for all of them.
std::vector<std::int64_t> soundingBeats(const GPIF& document, const std::vector<std::int64_t>& trackIndices)
{
    std::vector<std::int64_t> staves;
    for (const std::int64_t t : trackIndices) {
        staves.push_back(staffOffset(document, t));
    }
    std::vector<std::int64_t> counts(staves.size(), 0);
    GuitarProBars::WalkBudget budget;
    for (const XMLTree* masterBar : GuitarProBars::masterBars(document)) {
        const std::vector<std::int64_t> barIDs = budget.ids(*masterBar, "Bars");
        for (std::size_t t = 0; t < staves.size(); ++t) {
            const auto staff = static_cast<std::size_t>(staves[t]);
            const XMLTree* bar =
                staff < barIDs.size() ? GuitarProBars::lookUp(document.bars, barIDs[staff]) : nullptr;
            const XMLTree* voice =
                bar != nullptr ? GuitarProBars::firstVoiceOf(document, *bar, budget) : nullptr;
            if (voice == nullptr) {
                continue;
            }
            for (const std::int64_t beatID : budget.ids(*voice, "Beats")) {
                const XMLTree* beat = GuitarProBars::lookUp(document.beats, beatID);
                if (beat != nullptr && beat->child("GraceNotes") == nullptr
                    && beat->child("Notes") != nullptr) {
                    ++counts[t];
                }
            }
        }
    }
    return counts;
}

// The track chosen without counting notes, or the basses that tie until their notes are
// counted (none when the user must choose among tracks that are not basses).
struct Candidates {
    std::optional<std::int64_t> decided;
    std::vector<const Track*> tied;
};

Candidates automaticCandidates(const std::vector<Track>& tracks)
{
    std::vector<const Track*> pitched;
    for (const Track& track : tracks) {
        if (!track.isPercussion) {
            pitched.push_back(&track);
        }
    }
    if (pitched.size() <= 1) {
        return {onlyOne(pitched), {}};
    }
    std::vector<const Track*> basses;
    std::copy_if(pitched.begin(), pitched.end(), std::back_inserter(basses),
                 [](const Track* t) { return t->isBass; });
    if (basses.size() <= 1) {
        return {onlyOne(basses), {}};
    }
    // Files without instruments (the older generations) name tracks freely: a "bass" sound
    // of a guitar, or a bass called "Track 8". The strings tell them apart, then the name,
    // then the part that plays most.
    narrow(basses, [](const Track& t) { return t.hasBassInstrument; });
    narrow(basses, hasBassStrings);
    narrow(basses, hasBassName);
    if (basses.size() == 1) {
        return {basses.front()->index, {}};
    }
    return {std::nullopt, basses};
}

} // namespace

Outcome<GPIF, Failure> open(GuitarProContainer::ByteView bytes)
{
    const auto opened = [](Outcome<GPIF, GPIF::Refusal> document) -> Outcome<GPIF, Failure> {
        if (!document) {
            return Failure::of(document.failure() == GPIF::Refusal::tooLarge ? Failure::Kind::tooLarge
                                                                             : Failure::Kind::unreadable);
        }
        return std::move(document).value();
    };
    // The binary files are parsed once, and the score is read from the song's tree.
    if (GuitarProLegacy::hasLegacyHeader(bytes)) {
        auto song = GuitarProLegacy::parse(bytes);
        if (!song) {
            return Failure::of(GuitarProContainer::Failure::damaged);
        }
        return opened(GPIF::fromTree(GuitarProLegacy::gpifTree(song.value())));
    }
    auto gpif = GuitarProContainer::open(bytes);
    if (!gpif) {
        return Failure::of(gpif.failure());
    }
    return opened(GPIF::read(gpif.value()));
}

std::vector<Track> tracks(const GPIF& document)
{
    std::vector<Track> list;
    for (std::size_t i = 0; i < document.trackNodes.size(); ++i) {
        list.push_back(makeTrack(*document.trackNodes[i], static_cast<std::int64_t>(i)));
    }
    // Counting notes walks every bar of a track: only the basses that tie need it.
    std::vector<std::int64_t> tied;
    for (const Track* track : automaticCandidates(list).tied) {
        tied.push_back(track->index);
    }
    const std::vector<std::int64_t> counts = soundingBeats(document, tied);
    for (std::size_t i = 0; i < tied.size(); ++i) {
        list[static_cast<std::size_t>(tied[i])].noteCount = counts[i];
    }
    return list;
}

Track makeTrack(const XMLTree& element, std::int64_t index)
{
    Track track;
    track.index = index;
    track.tuning = GPIF::trackTuning(element);
    track.name = element.textAt("Name").value_or("");
    const XMLTree* instrument = element.child("Instrument");
    const std::string declared =
        lowerCased(std::string(instrument != nullptr ? instrument->attribute("ref").value_or("") : "") + " "
                   + element.textAt("InstrumentSet/Type").value_or(""));
    const std::string descriptor = declared + " " + lowerCased(track.name);
    track.isPercussion = contains(descriptor, "drum") || contains(descriptor, "percussion")
                         || (!track.tuning.empty() && allEqual(track.tuning));
    if (!track.isPercussion) {
        const bool declaresOther = declared.find_first_not_of(' ') != std::string::npos;
        track.hasBassInstrument = contains(declared, "bass");
        track.isBass = track.hasBassInstrument || (!declaresOther && contains(descriptor, "bass"))
                       || (!track.tuning.empty() && track.tuning.size() <= 6 && track.tuning.front() < 36);
    }
    return track;
}

std::optional<std::int64_t> automaticTrackIndex(const std::vector<Track>& tracks)
{
    const Candidates candidates = automaticCandidates(tracks);
    if (candidates.decided || candidates.tied.empty()) {
        return candidates.decided;
    }
    const std::vector<const Track*>& basses = candidates.tied;
    const auto most = std::max_element(basses.begin(), basses.end(), [](const Track* a, const Track* b) {
        return a->noteCount < b->noteCount;
    });
    const bool alone = std::count_if(basses.begin(), basses.end(),
                                     [&](const Track* t) { return t->noteCount == (*most)->noteCount; })
                       == 1;
    return alone ? std::optional((*most)->index) : std::nullopt;
}

std::optional<std::int64_t> firstPercussionTrackIndex(const std::vector<Track>& tracks)
{
    const auto found =
        std::find_if(tracks.begin(), tracks.end(), [](const Track& t) { return t.isPercussion; });
    return found != tracks.end() ? std::optional(found->index) : std::nullopt;
}

Outcome<Score, Failure> importTrack(const GPIF& document, std::int64_t trackIndex,
                                    std::optional<std::int64_t> drumTrackIndex,
                                    const std::string& fallbackTitle, Timestamp date,
                                    const GPIF::TextTransform& transform, ImportWarnings* warnings)
{
    const auto trackCount = static_cast<std::int64_t>(document.trackNodes.size());
    const bool inRange = trackIndex >= 0 && trackIndex < trackCount;
    const bool isPercussion =
        inRange
        && makeTrack(*document.trackNodes[static_cast<std::size_t>(trackIndex)], trackIndex).isPercussion;
    auto read = readTrack(document, trackIndex, isPercussion, fallbackTitle, date, transform, warnings);
    if (!read) {
        return read.failure();
    }
    Score score = std::move(read).value();
    const std::optional<std::int64_t> source = isPercussion ? std::optional(trackIndex) : drumTrackIndex;
    if (source && *source >= 0 && *source < trackCount) {
        std::vector<GrooveHit> hits = readDrumHits(document, *source);
        const double secondsPerQuarter = 60.0 / score.tempo.bpm();
        for (GrooveHit& hit : hits) {
            hit.onset *= secondsPerQuarter;
        }
        std::stable_sort(hits.begin(), hits.end(),
                         [](const GrooveHit& a, const GrooveHit& b) { return a.onset < b.onset; });
        score.drums = std::move(hits);
    }
    return score;
}

} // namespace qv::GuitarProImport
