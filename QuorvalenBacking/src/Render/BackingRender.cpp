#include "QuorvalenBacking/Render/BackingRender.h"

#include "QuorvalenBacking/Guitar/GuitarSchool.h"
#include "QuorvalenBacking/Render/MixOperations.h"
#include "QuorvalenBacking/Render/RenderJobs.h"
#include "QuorvalenBacking/Samples/RoomSource.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace qv::BackingRenderer {

namespace {

constexpr double minusOneDBFS = 0.8912509381337456;
constexpr float drumsCeiling = 0.9772372f;

// The count-in events alone: the count-in notes and the drum hits before the song starts.
ArrangedParts countInPart(const ArrangedParts& parts)
{
    ArrangedParts only = parts;
    only.comping.clear();
    only.guitar.clear();
    only.percussion.clear();
    only.bass.clear();
    only.referenceDrums.reset();
    std::erase_if(only.drums, [&](const DrumHit& hit) { return hit.tick >= parts.songStart; });
    // The hits a slice's count-in stands for come after those passed before them.
    std::erase_if(only.drumsPassed, [](const DrumHit& hit) { return hit.tick >= 0; });
    return only;
}

ArrangedParts songPart(const ArrangedParts& parts)
{
    ArrangedParts song = parts;
    song.countInNotes.clear();
    std::erase_if(song.drums, [&](const DrumHit& hit) { return hit.tick < parts.songStart; });
    return song;
}

// Where the song's stems are cut: the count-in's end, the loop's end and the stems' length.
struct Cuts {
    std::int64_t countIn = 0;
    std::int64_t end = 0;
    std::int64_t frames = 0;

    // Frames of the loop: from the count-in's end to the loop's end, within the stems.
    std::int64_t loopFrames() const { return std::max<std::int64_t>(std::min(end, frames) - countIn, 0); }
};

// The first frames of the loop with the frames of `laid` from `from` on added onto them: the
// frames that differ from the stem the loop reads (silence without one). Nothing when there is
// nothing to lay.
Stem headOf(const StemView& stem, const Cuts& cuts, const StemView& laid, std::int64_t from)
{
    const std::int64_t start = std::max<std::int64_t>(from, 0);
    const std::int64_t length = std::min(laid.frames() - start, cuts.loopFrames());
    if (length <= 0)
        return {};
    Stem head = stem.hasBody() ? stem.slice(cuts.countIn, cuts.countIn + length) : Stem::silence(length);
    for (std::int64_t j = 0; j < std::min(length, head.frames()); ++j) {
        head.left[static_cast<std::size_t>(j)] += laid.at(0, start + j);
        head.right[static_cast<std::size_t>(j)] += laid.at(1, start + j);
    }
    return head;
}

// The song's frames from the count-in's end to the loop's end, the tail laid onto the start; a
// view of the stem, not a copy.
StemView loopOf(const StemView& stem, const Cuts& cuts)
{
    Stem head = stem.hasBody() ? headOf(stem, cuts, stem, cuts.end) : Stem{};
    return stem.window(cuts.countIn, cuts.loopFrames(), std::move(head));
}

// The stems the player plays: the count-in, the first pass and the loop. The first pass and the
// loop share the song's stems and hold only their first few seconds, which differ.
struct CutStems {
    std::vector<StemView> countIn;
    std::vector<StemView> firstLoop;
    std::vector<StemView> loop;
};

CutStems cutTimeline(const std::vector<StemView>& song, const std::vector<StemView>& countIn,
                     const Cuts& cuts)
{
    CutStems out;
    const StemView none;
    for (std::size_t g = 0; g < song.size(); ++g) {
        const StemView& stem = song[g];
        const StemView& ringing = g < countIn.size() ? countIn[g] : none;
        if (!stem.hasBody() && !ringing.hasBody()) {
            out.countIn.push_back(StemView::silence(cuts.countIn));
        } else {
            Stem head = stem.hasBody() ? stem.slice(0, cuts.countIn) : Stem::silence(cuts.countIn);
            if (ringing.hasBody())
                ringing.addTo(head.left, head.right, 0, 1.0f);
            out.countIn.emplace_back(std::move(head));
        }
        // The count-in's ring-out sounds once, as the first pass begins.
        Stem first = ringing.hasBody() ? headOf(stem, cuts, ringing, cuts.countIn) : Stem{};
        out.firstLoop.push_back(stem.window(cuts.countIn, cuts.loopFrames(), std::move(first)));
        out.loop.push_back(loopOf(stem, cuts));
    }
    return out;
}

// The loop's frames of the song's stem with the section levels applied, held as the song's are.
StemView levelledLoop(const StemView& song, Group group, const ArrangedParts& parts, const Cuts& cuts,
                      std::int64_t ramp, double sampleRate)
{
    const std::int64_t from = cuts.countIn;
    const std::int64_t to = cuts.countIn + cuts.loopFrames();
    if (!song.mono()) {
        Stem frames = song.slice(from, to);
        applySectionLevels(frames, group, parts, cuts.countIn, ramp, sampleRate);
        return frames;
    }
    Stem frames{song.channel(0, from, to), {}};
    applySectionLevels(frames, group, parts, cuts.countIn, ramp, sampleRate);
    const std::int64_t length = frames.frames();
    return StemView::monoBody(std::make_shared<const std::vector<float>>(std::move(frames.left)), 0, length);
}

// Applies the section levels to the first pass and the loop. Both read the same song frames, so
// a levelled group gets one levelled copy of them that both share; the heads are levelled each
// on its own.
void levelSections(CutStems& stems, const std::vector<StemView>& song, const ArrangedParts& parts,
                   const Cuts& cuts, double sampleRate)
{
    const auto ramp = static_cast<std::int64_t>(0.01 * sampleRate);
    for (const Group group : allGroups) {
        const auto g = static_cast<std::size_t>(index(group));
        const bool levelled = std::any_of(parts.sectionLevels.begin(), parts.sectionLevels.end(),
                                          [&](const SectionLevel& level) { return level.group == group; });
        if (!levelled || g >= song.size())
            continue;
        const StemView body =
            song[g].hasBody() ? levelledLoop(song[g], group, parts, cuts, ramp, sampleRate) : StemView{};
        for (std::vector<StemView>* views : {&stems.firstLoop, &stems.loop}) {
            Stem head = (*views)[g].head();
            applySectionLevels(head, group, parts, cuts.countIn, ramp, sampleRate);
            (*views)[g] = body.window(0, cuts.loopFrames(), std::move(head));
        }
    }
}

bool hasCountIn(const ArrangedParts& parts)
{
    return !parts.countInNotes.empty()
           || std::any_of(parts.drums.begin(), parts.drums.end(),
                          [&](const DrumHit& hit) { return hit.tick < parts.songStart; });
}

Stems stemsOf(std::vector<StemView> groups, double sampleRate)
{
    return Stems{std::move(groups), sampleRate, 1.0, {}};
}

} // namespace

std::int64_t stemFrames(const ArrangedParts& parts, double sampleRate)
{
    return static_cast<std::int64_t>(
        (tailSeconds + static_cast<double>(parts.endTick) * parts.secondsPerTick()) * sampleRate);
}

PreparedBacking render(const ArrangedParts& parts, const RenderSources& sources, double sampleRate,
                       const BackingMix& mix, StemCache* cache, int threads)
{
    const Cuts cuts{parts.frameOf(parts.songStart, sampleRate), parts.frameOf(parts.endTick, sampleRate),
                    stemFrames(parts, sampleRate)};
    GroupStems song =
        renderGroupJobs(songPart(parts), sources, cuts.frames, sampleRate, 22.0f, cache, threads);
    std::vector<StemView> countIn;
    if (hasCountIn(parts)) {
        const std::int64_t ringOut = cuts.countIn + static_cast<std::int64_t>(tailSeconds * sampleRate);
        const RenderSources countInSources{sources.kit, sources.keys, nullptr, nullptr, {}, sources.room};
        countIn =
            renderGroupJobs(countInPart(parts), countInSources, ringOut, sampleRate, 22.0f, nullptr, threads)
                .groups;
    }
    CutStems stems = cutTimeline(song.groups, countIn, cuts);

    const double guitarLift = [&] {
        const auto school = GuitarSchools::school(parts.sound.guitarSchool);
        return school ? school->mixLift : 0.0;
    }();
    std::vector<double> gains = groupGains(stems.loop, parts.style, mix, song.drumsBoost, sampleRate,
                                           parts.sound.brassFormationTrim(), guitarLift, threads);
    if (!parts.sectionLevels.empty())
        levelSections(stems, song.groups, parts, cuts, sampleRate);
    // With a reference the mix is measured with the wrapped reference in place of the drums.
    const bool referenced = song.drumsReference.hasBody();
    StemView referenceLoop = referenced ? loopOf(song.drumsReference, cuts) : StemView{};
    if (referenced)
        std::swap(stems.loop[0], referenceLoop);
    const double peak = mixPeak(stems.loop, gains);
    if (referenced)
        std::swap(stems.loop[0], referenceLoop);
    const double norm = peak > 0 ? minusOneDBFS / peak : 1.0;
    for (double& gain : gains)
        gain *= norm;
    if (referenced) {
        limitDrums(stems.loop, gains, drumsCeiling, sampleRate);
        limitDrums(stems.firstLoop, gains, drumsCeiling, sampleRate);
    }
    return {stemsOf(std::move(stems.countIn), sampleRate),
            stemsOf(std::move(stems.loop), sampleRate),
            stemsOf(std::move(stems.firstLoop), sampleRate),
            std::move(gains),
            sampleRate,
            std::move(song.guitarPeaks)};
}

RenderOutcome renderArrangement(const ArrangedParts& parts, const RenderSources& sources, double sampleRate,
                                const BackingMix& mix, StemCache* cache)
{
    RenderOutcome outcome;
    if (!(parts.division > 0) || !(parts.tempo > 0) || parts.endTick <= parts.songStart
        || parts.songStart < 0) {
        outcome.refusal = RenderRefusal::empty;
        return outcome;
    }
    if (static_cast<double>(parts.endTick - parts.songStart) * parts.secondsPerTick() > maximumSongSeconds) {
        outcome.refusal = RenderRefusal::length;
        return outcome;
    }
    const bool silent[] = {
        sources.kit == nullptr && !parts.drums.empty(),
        sources.keys == nullptr && (!parts.comping.empty() || !parts.countInNotes.empty()),
        false, // a bass without a voice is a choice: the player plays it
        sources.guitar == nullptr && !parts.guitar.empty(),
        sources.brass == nullptr && !parts.brass.empty(),
        sources.strings == nullptr && !parts.strings.empty(),
        sources.percussion == nullptr && !parts.percussion.empty(),
    };
    for (const Group group : allGroups) {
        if (silent[index(group)])
            outcome.missing.push_back(group);
    }
    outcome.backing = render(parts, sources, sampleRate, mix, cache);
    return outcome;
}

void applySectionLevels(Stem& stem, Group group, const ArrangedParts& parts, std::int64_t offset,
                        std::int64_t ramp, double sampleRate)
{
    for (const SectionLevel& level : parts.sectionLevels) {
        if (level.group != group)
            continue;
        const auto gain = static_cast<float>(level.db <= -60 ? 0.0 : std::pow(10.0, level.db / 20));
        const float d = gain - 1;
        const std::int64_t s = parts.frameOf(level.start, sampleRate) - offset;
        const std::int64_t e = parts.frameOf(level.end, sampleRate) - offset;
        const auto r = static_cast<float>(std::max<std::int64_t>(ramp, 1));
        for (std::vector<float>* channel : {&stem.left, &stem.right}) {
            const std::int64_t last = std::min(e + ramp, static_cast<std::int64_t>(channel->size()));
            for (std::int64_t j = std::max<std::int64_t>(s - ramp, 0); j < last; ++j) {
                const float w = std::max(std::min({1.0f, static_cast<float>(j - (s - ramp)) / r,
                                                   static_cast<float>(e + ramp - j) / r}),
                                         0.0f);
                (*channel)[static_cast<std::size_t>(j)] *= 1 + w * d;
            }
        }
    }
}

} // namespace qv::BackingRenderer
