#include "QuorvalenBacking/Render/BackingRender.h"

#include "QuorvalenBacking/Guitar/GuitarSchool.h"
#include "QuorvalenBacking/Render/MixOperations.h"
#include "QuorvalenBacking/Render/RenderJobs.h"
#include "QuorvalenBacking/Render/RoomSource.h"

#include <algorithm>
#include <cmath>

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
    return only;
}

ArrangedParts songPart(const ArrangedParts& parts)
{
    ArrangedParts song = parts;
    song.countInNotes.clear();
    std::erase_if(song.drums, [&](const DrumHit& hit) { return hit.tick < parts.songStart; });
    return song;
}

// The song's frames from the count-in's end to the loop's end, the tail laid onto the start.
Stem loopOf(const Stem& stem, std::int64_t countIn, std::int64_t end)
{
    Stem loop = stem.slice(countIn, end);
    loop.addAt(stem.slice(end, stem.frames()), 0, 1.0f);
    return loop;
}

struct CutStems {
    std::vector<Stem> countIn;
    std::vector<Stem> firstLoop;
    std::vector<Stem> loop;
};

CutStems cutTimeline(const std::vector<Stem>& song, const std::vector<Stem>& countIn, std::int64_t countInFrames,
             std::int64_t endFrames)
{
    CutStems out;
    for (std::size_t g = 0; g < song.size(); ++g) {
        Stem head = song[g].slice(0, countInFrames);
        if (!countIn.empty())
            head.addAt(countIn[g], 0, 1.0f);
        out.countIn.push_back(std::move(head));
        Stem first = song[g].slice(countInFrames, std::min(endFrames, song[g].frames()));
        // The count-in's ring-out sounds once, as the first pass begins.
        if (!countIn.empty())
            first.addAt(countIn[g].slice(countInFrames, countIn[g].frames()), 0, 1.0f);
        out.firstLoop.push_back(std::move(first));
        out.loop.push_back(loopOf(song[g], countInFrames, endFrames));
    }
    return out;
}

bool hasCountIn(const ArrangedParts& parts)
{
    return !parts.countInNotes.empty()
           || std::any_of(parts.drums.begin(), parts.drums.end(),
                          [&](const DrumHit& hit) { return hit.tick < parts.songStart; });
}

Stems stemsOf(std::vector<Stem> groups, double sampleRate) { return Stems{std::move(groups), sampleRate, 1.0, {}}; }

} // namespace

std::int64_t stemFrames(const ArrangedParts& parts, double sampleRate)
{
    return static_cast<std::int64_t>((tailSeconds + static_cast<double>(parts.endTick) * parts.secondsPerTick())
                                     * sampleRate);
}

PreparedBacking render(const ArrangedParts& parts, const RenderSources& sources, double sampleRate,
                       const BackingMix& mix, StemCache* cache, int threads)
{
    const std::int64_t frames = stemFrames(parts, sampleRate);
    const std::int64_t countInFrames = parts.frameOf(parts.songStart, sampleRate);
    const std::int64_t endFrames = parts.frameOf(parts.endTick, sampleRate);
    GroupStems song = renderGroupJobs(songPart(parts), sources, frames, sampleRate, 22.0f, cache, threads);
    std::vector<Stem> countIn;
    if (hasCountIn(parts)) {
        const std::int64_t ringOut = countInFrames + static_cast<std::int64_t>(tailSeconds * sampleRate);
        const RenderSources countInSources{sources.kit, sources.keys, nullptr, nullptr, {}, sources.room};
        countIn = renderGroupJobs(countInPart(parts), countInSources, ringOut, sampleRate, 22.0f, nullptr, threads).groups;
    }
    CutStems stems = cutTimeline(song.groups, countIn, countInFrames, endFrames);

    const double guitarLift = [&] {
        const auto school = GuitarSchools::school(parts.sound.guitarSchool);
        return school ? school->mixLift : 0.0;
    }();
    std::vector<double> gains = groupGains(stems.loop, parts.style, mix, song.drumsBoost, sampleRate,
                                           parts.sound.brassFormationTrim(), guitarLift, threads);
    if (!parts.sectionLevels.empty()) {
        const auto ramp = static_cast<std::int64_t>(0.01 * sampleRate);
        applySectionLevels(stems.loop, parts, countInFrames, ramp, sampleRate);
        applySectionLevels(stems.firstLoop, parts, countInFrames, ramp, sampleRate);
    }
    // With a reference the mix is measured with the wrapped reference in place of the drums.
    Stem referenceLoop = song.drumsReference ? loopOf(*song.drumsReference, countInFrames, endFrames) : Stem{};
    if (song.drumsReference)
        std::swap(stems.loop[0], referenceLoop);
    const double peak = mixPeak(stems.loop, gains);
    if (song.drumsReference)
        std::swap(stems.loop[0], referenceLoop);
    const double norm = peak > 0 ? minusOneDBFS / peak : 1.0;
    for (double& gain : gains)
        gain *= norm;
    if (song.drumsReference) {
        limitDrums(stems.loop, gains, drumsCeiling, sampleRate);
        limitDrums(stems.firstLoop, gains, drumsCeiling, sampleRate);
    }
    return {stemsOf(std::move(stems.countIn), sampleRate), stemsOf(std::move(stems.loop), sampleRate),
            stemsOf(std::move(stems.firstLoop), sampleRate), std::move(gains), sampleRate};
}

RenderOutcome renderArrangement(const ArrangedParts& parts, const RenderSources& sources, double sampleRate,
                                const BackingMix& mix, StemCache* cache)
{
    RenderOutcome outcome;
    if (!(parts.division > 0) || !(parts.tempo > 0) || parts.endTick <= parts.songStart || parts.songStart < 0) {
        outcome.error = "backing.error.empty";
        return outcome;
    }
    if (static_cast<double>(parts.endTick - parts.songStart) * parts.secondsPerTick() > maximumSongSeconds) {
        outcome.error = "backing.error.length";
        return outcome;
    }
    if (sources.kit == nullptr)
        outcome.missing.emplace_back("tamkit");
    if (!parts.percussion.empty() && sources.percussion == nullptr)
        outcome.missing.emplace_back("percussion");
    if (!outcome.missing.empty())
        outcome.warning = "backing.error.resources";
    outcome.backing = render(parts, sources, sampleRate, mix, cache);
    return outcome;
}

void applySectionLevels(std::vector<Stem>& stems, const ArrangedParts& parts, std::int64_t offset, std::int64_t ramp,
                        double sampleRate)
{
    for (const SectionLevel& level : parts.sectionLevels) {
        const auto g = static_cast<std::size_t>(index(level.group));
        if (g >= stems.size())
            continue;
        const auto gain = static_cast<float>(level.db <= -60 ? 0.0 : std::pow(10.0, level.db / 20));
        const float d = gain - 1;
        const std::int64_t s = parts.frameOf(level.start, sampleRate) - offset;
        const std::int64_t e = parts.frameOf(level.end, sampleRate) - offset;
        Stem& stem = stems[g];
        const std::int64_t last = std::min(e + ramp, stem.frames());
        const auto r = static_cast<float>(std::max<std::int64_t>(ramp, 1));
        for (std::int64_t j = std::max<std::int64_t>(s - ramp, 0); j < last; ++j) {
            const float w = std::max(
                std::min({1.0f, static_cast<float>(j - (s - ramp)) / r, static_cast<float>(e + ramp - j) / r}), 0.0f);
            stem.left[static_cast<std::size_t>(j)] *= 1 + w * d;
            stem.right[static_cast<std::size_t>(j)] *= 1 + w * d;
        }
    }
}

} // namespace qv::BackingRenderer
