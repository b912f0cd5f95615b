/*
 * Places the notes and rests of a tab line and answers queries about them. fingering assigns
 * strings and frets, placements turns these into points, and placedRests handles rests separately.
 * The hit tests and the range selection combine both lists. Placement, rest and palm-mute records
 * refer to notes by index, so they are valid only for the notes they were computed from.
 */
#include "QuorvalenModels/Engraving/TabRenderer.h"

#include "LineShared.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

TabFingering::Result TabRenderer::fingering() const
{
    return TabFingering::assign(notes, tuning, maxFret, TabFingering::Weights::standard(), pinned);
}

// Positions run parallel to notes, and a note without one is skipped, so a placement's place in
// the list can differ from its index field.
std::vector<TabRenderer::Placement> TabRenderer::placements(const TabFingering::Result& result) const
{
    std::vector<Placement> placed;
    const double firstString = top();
    double previous = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < notes.size() && i < result.positions.size(); ++i) {
        const auto& position = result.positions[i];
        if (!position) {
            continue;
        }
        // Crowded notes are pushed right to keep the minimum spacing. With a minimum of 14,
        // positions 100, 105 and 130 become 100, 114 and 130. Starting previous at minus infinity
        // leaves the first note where it is.
        const double x = std::max(xPosition(onsetOf(notes[i])), previous + metrics.minimumNoteSpacing);
        previous = x;
        placed.push_back({i, x, firstString + static_cast<double>(position->string) * metrics.stringSpacing});
    }
    return placed;
}

std::unordered_map<Uuid, double> TabRenderer::wholeBarRests() const
{
    if (std::none_of(notes.begin(), notes.end(), [](const TranscribedNote& n) { return n.isRest(); })) {
        return {};
    }
    return wholeMeasureCentres(
        notes, barTimes(contentEnd() + 1e-6), [this](const TranscribedNote& n) { return onsetOf(n); },
        [this](double t) { return xPosition(t); }, [this](double t) { return barX(t); });
}

// Returns nothing without a signature and a measure duration, as both are needed to convert
// seconds to note values. A rest may yield several figures that share one index.
std::vector<TabRenderer::PlacedRest> TabRenderer::placedRests() const
{
    std::vector<PlacedRest> rests;
    if (!signature || !measureDuration) {
        return rests;
    }
    const double quarters = lengthInQuarters(signature->unit(), signature->beats());
    if (!(quarters > 0)) {
        return rests;
    }
    // A 2 second measure holding 4 quarters gives 0.5 seconds per quarter.
    const double secondsPerQuarter = *measureDuration / quarters;
    const auto whole = wholeBarRests();
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const TranscribedNote& note = notes[i];
        if (!note.isRest()) {
            continue;
        }
        // A rest found by wholeBarRests gets a single whole figure at the measure's centre,
        // whatever the measure's length, and is not decomposed.
        if (const auto entry = whole.find(note.id()); entry != whole.end()) {
            rests.push_back({i, entry->second, NotatedDuration(RhythmicValue::whole)});
            continue;
        }
        double t = onsetOf(note);
        for (const NotatedDuration& figure :
             NotatedDuration::decompose(note.duration() / secondsPerQuarter)) {
            rests.push_back({i, xPosition(t), figure});
            const double ratio = figure.tuplet() ? figure.tuplet()->ratio() : 1;
            // Moves on by the figure's own length, so the next figure starts where this one stops.
            // At 0.5 seconds per quarter, a plain eighth advances t by 0.25.
            t += NotatedDuration::dotFactor(figure.dots()) * lengthInQuarters(figure.value()) * ratio
                 * secondsPerQuarter;
        }
    }
    return rests;
}

// Splits a held note at the bars it crosses: 1.5 to 4.5 with bars at 2 and 4 gives 1.5–2, 2–4 and
// 4–4.5. There is always at least one piece.
std::vector<std::pair<double, double>> TabRenderer::heldPieces(const TranscribedNote& note) const
{
    const double start = onsetOf(note);
    // Cuts the note at the line's end, but never before its start, so a piece cannot run
    // backwards.
    const double end = lineEnd ? std::min(endOf(note), std::max(start, *lineEnd)) : endOf(note);
    std::vector<std::pair<double, double>> pieces;
    double from = start;
    for (const double bar : barTimes(end)) {
        // The tolerance ignores bars at the note's very start or end, which would otherwise
        // produce pieces of almost no length.
        if (bar > start + 1e-6 && bar < end - 1e-6) {
            pieces.emplace_back(from, bar);
            from = bar;
        }
    }
    pieces.emplace_back(from, end);
    return pieces;
}

// The marks nest in a fixed order, so a ghosted harmonic at fret 12 reads (<12>).
std::string TabRenderer::fretLabel(std::int64_t fret, bool isMuted, PlayingTechniques techniques)
{
    std::string label = isMuted ? "x" : std::to_string(fret);
    if (techniques.contains(PlayingTechniques::harmonic)) {
        label = "<" + label + ">";
    }
    if (techniques.contains(PlayingTechniques::ghost)) {
        label = "(" + label + ")";
    }
    return label;
}

double TabRenderer::labelHalfWidth(const std::string& label) const
{
    // Allows 8 units per character plus 5: "12" is 21 wide, so half is 10.5 unless the minimum
    // spacing is larger.
    return std::max(metrics.minimumNoteSpacing, 8 * static_cast<double>(label.size()) + 5) / 2;
}

// Walks notes and placements together, so placed must be in ascending index order, as placements()
// builds it. A run can start only at a placed note, because it stores that placement. An unplaced
// muted note still extends an open run, while a rest or unmuted note closes it.
std::vector<TabRenderer::PalmMuteRun> TabRenderer::palmMuteRuns(const std::vector<Placement>& placed) const
{
    std::vector<PalmMuteRun> runs;
    std::optional<PalmMuteRun> open;
    auto next = placed.begin();
    for (std::size_t i = 0; i < notes.size(); ++i) {
        while (next != placed.end() && next->index < i) {
            ++next;
        }
        const bool isPlaced = next != placed.end() && next->index == i;
        const TranscribedNote& note = notes[i];
        if (!note.isRest() && note.techniques().contains(PlayingTechniques::palmMute)) {
            if (!open && isPlaced) {
                open = PalmMuteRun{*next, i};
            }
            if (open) {
                open->last = i;
            }
        } else if (open) {
            runs.push_back(*open);
            open.reset();
        }
    }
    if (open) {
        runs.push_back(*open);
    }
    return runs;
}

// Compares horizontal distance alone and has no limit, so any x finds a note as long as something
// is placed. On equal distance the first candidate stays, which favours fretted notes over rests.
std::optional<Uuid> TabRenderer::noteAt(double x) const
{
    const double target = x / scale;
    std::optional<std::size_t> best;
    double bestDistance = 0;
    const auto consider = [&](std::size_t index, double cx) {
        const double d = std::abs(cx - target);
        if (!best || d < bestDistance) {
            best = index;
            bestDistance = d;
        }
    };
    for (const Placement& p : placements()) {
        consider(p.index, p.x);
    }
    for (const PlacedRest& r : placedRests()) {
        consider(r.index, r.x);
    }
    return best ? std::optional(notes[*best].id()) : std::nullopt;
}

std::optional<Uuid> TabRenderer::noteIDAtPoint(double x, double y) const
{
    const double px = x / scale;
    const double py = y / scale;
    std::optional<std::size_t> best;
    double bestDistance = 0;
    const auto consider = [&](std::size_t index, double cx, double cy) {
        const double d = std::hypot(cx - px, cy - py);
        // Only candidates within one string spacing count. The strict comparison lets a rest,
        // considered first, win a tie with a note.
        if (d <= metrics.stringSpacing && (!best || d < bestDistance)) {
            best = index;
            bestDistance = d;
        }
    };
    // Rests are tested at the height halfway between the outer strings; with a single string they
    // cannot be hit.
    if (tuning.strings.size() > 1) {
        const double mid = middle();
        for (const PlacedRest& r : placedRests()) {
            consider(r.index, r.x, mid);
        }
    }
    for (const Placement& p : placements()) {
        consider(p.index, p.x, p.y);
    }
    return best ? std::optional(notes[*best].id()) : std::nullopt;
}

std::set<Uuid> TabRenderer::noteIDsBetween(double ax, double bx) const
{
    // The two ends may come in either order. The range is widened by half a string spacing on each
    // side, in unscaled units, so symbols centred just outside are still selected.
    const double left = std::min(ax, bx) / scale - metrics.stringSpacing / 2;
    const double right = std::max(ax, bx) / scale + metrics.stringSpacing / 2;
    std::set<Uuid> ids;
    for (const Placement& p : placements()) {
        if (p.x >= left && p.x <= right) {
            ids.insert(notes[p.index].id());
        }
    }
    for (const PlacedRest& r : placedRests()) {
        if (r.x >= left && r.x <= right) {
            ids.insert(notes[r.index].id());
        }
    }
    return ids;
}

// Skips rests but keeps notes that have no position, reporting them by MIDI number in place of a
// string and fret. A string index beyond the known names gives an empty name.
std::vector<TabRenderer::SpokenNote> TabRenderer::spokenNotes() const
{
    const TabFingering::Result result = fingering();
    const std::vector<std::string> names = tuning.displayStringNames(false);
    std::vector<SpokenNote> spoken;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (notes[i].isRest()) {
            continue;
        }
        const auto& position = i < result.positions.size() ? result.positions[i] : std::nullopt;
        if (!position) {
            spoken.push_back({SpokenNote::Kind::unplayable, notes[i].midiNote(), {}, 0});
            continue;
        }
        const auto s = static_cast<std::size_t>(position->string);
        const std::string name = s < names.size() ? names[s] : std::string();
        spoken.push_back(
            {position->fret == 0 ? SpokenNote::Kind::open : SpokenNote::Kind::fret, 0, name, position->fret});
    }
    return spoken;
}

} // namespace qv
