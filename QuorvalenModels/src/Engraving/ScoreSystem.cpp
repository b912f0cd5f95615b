#include "QuorvalenModels/Engraving/ScoreSystem.h"

#include "NotePieces.h"

#include "QuorvalenModels/Engraving/DrumVisibility.h"
#include "QuorvalenModels/Engraving/StaffMetrics.h"
#include "QuorvalenModels/Notation/NotatedDuration.h"
#include "QuorvalenModels/Score/Score.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double barTolerance = 1e-9;
constexpr double tieTolerance = 1e-6;

double latestEnd(const std::vector<TranscribedNote>& notes)
{
    double end = 0;
    for (const TranscribedNote& note : notes) {
        end = std::max(end, note.endTime());
    }
    return end;
}

TranscribedNote movedTo(const TranscribedNote& note, double onset)
{
    TranscribedNote::Update update;
    update.onset = onset;
    return note.updating(update);
}

std::vector<TranscribedNote> notesBetween(const std::vector<TranscribedNote>& notes, double start, double end)
{
    std::vector<TranscribedNote> result;
    for (const TranscribedNote& note : notes) {
        if (note.onset() >= start - barTolerance && note.onset() < end - barTolerance) {
            result.push_back(movedTo(note, note.onset() - start));
        }
    }
    return result;
}

/// A line count from a content length, at least 1 and at most the line cap, also when the
/// length is not finite.
std::int64_t boundedCount(double lines)
{
    if (!(lines >= 1)) {
        return 1;
    }
    return static_cast<std::int64_t>(std::min(lines, static_cast<double>(ScoreSystem::maximumLines)));
}

/// A system of the measures lower…upper of a score with signature changes, or of equal
/// measures otherwise.
ScoreSystem cutSystem(const Score& score, const MeasureMap& map, MeasureRange group, int id)
{
    const bool changes = !score.signatureChanges.empty();
    const double base = score.tempo.secondsPerMeasure();
    const double start =
        changes ? map.timeOfMeasure(group.lower) : static_cast<double>(group.lower - 1) * base;
    const double end = changes ? map.timeOfMeasure(group.upper + 1) : static_cast<double>(group.upper) * base;
    ScoreSystem system;
    system.id = id;
    system.start = start;
    system.duration = end - start;
    system.notes = notesBetween(score.notes, start, end);
    if (changes) {
        ScoreSystem::Varying varying{group, map.signatureAt(group.lower), {}};
        for (std::int64_t k = group.lower; k <= group.upper; ++k) {
            const double bar = map.timeOfMeasure(k + 1) - start;
            if (bar > barTolerance) {
                varying.line.bars.push_back(bar);
            }
        }
        for (const SignatureChange& change : map.changes()) {
            if (change.measure > group.lower && change.measure <= group.upper) {
                varying.line.changes.push_back({map.timeOfMeasure(change.measure) - start, change.signature});
            }
        }
        system.varying = std::move(varying);
    }
    return system;
}

double secondsPerQuarter(const Score& score)
{
    const double q = score.tempo.secondsPerQuarter();
    return std::isfinite(q) && q > 0 ? q : 0;
}

std::vector<double> systemBars(const ScoreSystem& system, double baseMeasure, double end)
{
    if (system.varying) {
        return system.varying->line.bars;
    }
    if (baseMeasure > 0 && baseMeasure <= end + barTolerance) {
        return stepTimes(end + barTolerance, baseMeasure);
    }
    return {};
}

void addSpacing(ScoreSystem& system, const Score& score, const KeySignature& key)
{
    const double end = std::max(system.duration, system.lastNoteEnd());
    const std::vector<double> bars = systemBars(system, score.tempo.secondsPerMeasure(), end);
    std::vector<double> events;
    for (const TranscribedNote& note : system.notes) {
        events.push_back(note.onset());
    }
    for (const TranscribedNote& note : system.incoming) {
        events.push_back(note.onset());
    }
    events.insert(events.end(), bars.begin(), bars.end());
    if (DrumVisibility::drumsAreVisible()) {
        for (const GrooveHit& hit : system.drums) {
            events.push_back(hit.onset);
        }
    }
    const auto extra = EngravingSpacing::extraRoom(transposeNotes(system.notes, system.transposition), bars,
                                                   key, system.spellings, StaffMetrics::standard());
    system.spacing = EngravingSpacing::build(events, extra, end, secondsPerQuarter(score));
}

void addTies(std::vector<ScoreSystem>& systems, const Score& score)
{
    for (const TranscribedNote& note : score.notes) {
        if (note.isRest()) {
            continue;
        }
        const double onset = note.onset();
        const double end = note.endTime();
        // Systems follow each other in time: the last one starting at or before the onset.
        auto first =
            std::upper_bound(systems.begin(), systems.end(), onset,
                             [](double t, const ScoreSystem& s) { return t < s.start - barTolerance; });
        if (first == systems.begin()) {
            continue;
        }
        --first;
        if (!(onset < first->start + first->duration - barTolerance)) {
            continue;
        }
        for (auto s = first; s + 1 != systems.end(); ++s) {
            if (end <= s->start + s->duration + tieTolerance) {
                break;
            }
            const auto next = s + 1;
            s->outgoing.insert(note.id());
            next->incoming.push_back(notePiece(
                note, note.id(), 0, std::min(end, next->start + next->duration) - next->start, std::nullopt));
        }
    }
}

} // namespace

ScoreSystem::Spellings ScoreSystem::passageSpellings(const Score& score)
{
    const KeySignature key = score.displayedKeySignature();
    return PitchSpelling::spellPassage(score.writtenNotes(), key.fifths(), key.isMinor());
}

std::vector<ScoreSystem> ScoreSystem::makeSystems(const Score& score, const std::vector<MeasureRange>& groups,
                                                  const Spellings* spellings)
{
    const MeasureMap map = score.measureMap();
    std::vector<ScoreSystem> systems;
    const std::size_t count = std::min(groups.size(), static_cast<std::size_t>(maximumLines));
    for (std::size_t i = 0; i < count; ++i) {
        systems.push_back(cutSystem(score, map, groups[i], static_cast<int>(i)));
    }
    return finishSystems(std::move(systems), score, spellings);
}

std::vector<ScoreSystem> ScoreSystem::makeFixedLines(const Score& score, int perLine, double measure)
{
    if (perLine <= 0 || !(measure > 0)) {
        return {};
    }
    if (!score.signatureChanges.empty()) {
        return makeVaryingLines(score, perLine);
    }
    const double line = measure * perLine;
    const std::int64_t count = boundedCount(std::ceil(latestEnd(score.notes) / line - barTolerance));
    std::vector<ScoreSystem> systems;
    systems.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        ScoreSystem system;
        system.id = static_cast<int>(i);
        system.start = static_cast<double>(i) * line;
        system.duration = line;
        system.notes = notesBetween(score.notes, system.start, system.start + line);
        systems.push_back(std::move(system));
    }
    return finishSystems(std::move(systems), score);
}

std::vector<ScoreSystem> ScoreSystem::makeVaryingLines(const Score& score, int perLine)
{
    if (perLine <= 0) {
        return {};
    }
    const MeasureMap map = score.measureMap();
    const double end = latestEnd(score.notes);
    const std::int64_t last = end > 0 ? std::max<std::int64_t>(1, map.measureAtTime(end - tieTolerance)) : 1;
    const std::int64_t count = boundedCount(std::ceil(static_cast<double>(last) / perLine));
    std::vector<ScoreSystem> systems;
    for (std::int64_t g = 0; g < count; ++g) {
        const MeasureRange group{g * perLine + 1, g * perLine + perLine};
        systems.push_back(cutSystem(score, map, group, static_cast<int>(g)));
    }
    return finishSystems(std::move(systems), score);
}

std::vector<ScoreSystem> ScoreSystem::finishSystems(std::vector<ScoreSystem> systems, const Score& score,
                                                    const Spellings* spellings)
{
    const MeasureMap map = score.measureMap();
    for (std::size_t i = 1; i < systems.size(); ++i) {
        ScoreSystem& system = systems[i];
        system.showsSignature =
            system.varying
            && std::any_of(map.changes().begin(), map.changes().end(), [&](const SignatureChange& c) {
                   return c.measure == system.varying->measures.lower;
               });
    }
    const int transposition = score.tuningTransposition();
    for (ScoreSystem& system : systems) {
        system.transposition = transposition;
        for (const GrooveHit& hit : score.drums) {
            if (hit.onset >= system.start - barTolerance
                && hit.onset < system.start + system.duration - barTolerance) {
                system.drums.push_back({hit.onset - system.start, hit.piece, hit.accented});
            }
        }
    }
    if (score.origin != ScoreContent::Origin::written || systems.empty()) {
        return systems;
    }
    const KeySignature key = score.displayedKeySignature();
    const Spellings spelled = spellings != nullptr ? Spellings() : passageSpellings(score);
    const Spellings& passage = spellings != nullptr ? *spellings : spelled;
    // Each system keeps the spellings of the notes it draws, its own and those tied in.
    const auto keepSpelling = [&](ScoreSystem& system, const TranscribedNote& note) {
        if (const auto entry = passage.find(note.id()); entry != passage.end()) {
            system.spellings.insert(*entry);
        }
    };
    for (ScoreSystem& system : systems) {
        system.writtenScore = true;
        system.spellings.reserve(system.notes.size());
        for (const TranscribedNote& note : system.notes) {
            keepSpelling(system, note);
        }
        addSpacing(system, score, key);
    }
    systems.back().isFinal = true;
    addTies(systems, score);
    for (ScoreSystem& system : systems) {
        for (const TranscribedNote& note : system.incoming) {
            keepSpelling(system, note);
        }
    }
    return systems;
}

MeasureRange ScoreSystem::measureRange(double measure) const
{
    if (varying) {
        return varying->measures;
    }
    if (!(measure > 0)) {
        return {1, 1};
    }
    const auto first = static_cast<std::int64_t>(std::round(start / measure)) + 1;
    const auto count = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::round(duration / measure)));
    return {first, first + count - 1};
}

double ScoreSystem::measureOffset(std::int64_t m, double measure) const
{
    if (varying) {
        const std::int64_t k = m - varying->measures.lower;
        const auto& bars = varying->line.bars;
        if (k <= 0 || bars.empty()) {
            return 0;
        }
        return bars[static_cast<std::size_t>(std::min<std::int64_t>(k, static_cast<std::int64_t>(bars.size()))
                                             - 1)];
    }
    return static_cast<double>(m - 1) * measure - start;
}

double ScoreSystem::lastNoteEnd() const
{
    return latestEnd(notes);
}

} // namespace qv
