/*
 * Gives the guitar a closing figure and the bass a lead-in at the ends of phrases. For one bar of
 * strokes, guitarBarHits asks guitarPhraseEnding for the style's fixed figure when a four-four
 * phrase ends, and otherwise cycles through the style's ordinary bars. The bass side works on a
 * finished note list instead: addBassApproaches clears the last pulse before a boundary and fills
 * it with notes stepping up to the next chord's bass.
 */
#include "QuorvalenBacking/Arrangement/CompingPhrasing.h"

#include "QuorvalenBacking/Bass/BassLine.h"
#include "QuorvalenBacking/Core/ChordTones.h"

#include "Guitar/GuitarStroke.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

using Direction = GuitarHit::Direction;
using Kind = GuitarInstrument::Kind;
using Style = GuitarVoicer::Style;

// Beats count from 0 in a bar of four, so 3.5 is its last eighth. An empty key, or one without a
// figure here, passes every test and gives none, which sends guitarBarHits back to the ordinary
// bars.
std::optional<std::vector<GuitarHit>> endingFigure(std::optional<StyleKind> key)
{
    const Direction down = Direction::down;
    const Direction up = Direction::up;
    if (key == StyleKind::metal) {
        std::vector<GuitarHit> hits{guitarStroke(0, 0.45, 0.88, down, Kind::tenue, Style::power)};
        for (const double beat : {0.5, 1.0, 1.5}) {
            hits.push_back(guitarStroke(beat, 0.45, 0.72, down, Kind::etouffee, Style::power));
        }
        hits.push_back(guitarStroke(2, 0.45, 0.86, down, Kind::tenue, Style::power));
        hits.push_back(guitarStroke(2.5, 0.45, 0.86, down, Kind::tenue, Style::power));
        // This stroke ends at beat 3.3, leaving the rest of the bar silent before the next
        // downbeat.
        hits.push_back(withDry(guitarStroke(3, 0.3, 0.92, down, Kind::tenue, Style::power)));
        return hits;
    }
    if (key == StyleKind::rock) {
        const auto full = [](double beat, double length, double velocity, Direction direction) {
            return guitarStroke(beat, length, velocity, direction, Kind::tenue, Style::full);
        };
        // Each stroke lasts until the next one starts and the lengths add up to four beats, so
        // moving a start means changing the length before it too.
        return std::vector<GuitarHit>{full(0, 1, 0.8, down),    full(1, 0.5, 0.7, down),
                                      full(1.5, 0.5, 0.6, up),  full(2, 0.5, 0.72, down),
                                      full(2.5, 0.5, 0.62, up), full(3, 0.5, 0.75, down),
                                      full(3.5, 0.5, 0.7, up)};
    }
    if (key == StyleKind::blues) {
        std::vector<GuitarHit> hits;
        for (int i = 0; i < 8; ++i) {
            // The last two strokes, at beats 3 and 3.5, rise to 0.8; before them 0.72 on the beat
            // alternates with 0.6 off it.
            const double velocity = i >= 6 ? 0.8 : i % 2 == 0 ? 0.72 : 0.6;
            hits.push_back(guitarStroke(0.5 * i, 0.5, velocity, down, Kind::tenue, Style::power));
            hits.back().sixth = i == 2 || i == 3 || i == 6 || i == 7;
        }
        return hits;
    }
    if (key == StyleKind::funk) {
        return GuitarHit::scratchBar({0, 3, 6, 9, 11, 12, 14, 15}, true);
    }
    if (key == StyleKind::disco) {
        return GuitarHit::scratchBar({2, 6, 7, 10, 11, 14, 15}, false);
    }
    const auto top = [](double beat, double length, double velocity, Direction direction) {
        return guitarStroke(beat, length, velocity, direction, Kind::tenue, Style::top);
    };
    if (key == StyleKind::bossa) {
        // The last stroke runs from 3.5 to 5, one beat past the bar line.
        return std::vector<GuitarHit>{top(0, 1.5, 0.5, down), top(1.5, 1.5, 0.45, down),
                                      top(2.5, 1.5, 0.48, down), top(3.5, 1.5, 0.5, down)};
    }
    if (key == StyleKind::soul) {
        return std::vector<GuitarHit>{top(0.75, 0.25, 0.5, up), top(1, 0.6, 0.74, down),
                                      top(2.5, 0.3, 0.55, up),  top(2.75, 0.25, 0.52, up),
                                      top(3, 0.6, 0.76, down),  top(3.5, 0.4, 0.62, up)};
    }
    if (key == StyleKind::jazz) {
        std::vector<GuitarHit> hits;
        for (const auto& [beat, length, velocity] : std::vector<std::array<double, 3>>{
                 {0, 0.45, 0.55}, {1, 0.45, 0.48}, {2, 0.45, 0.52}, {2.5, 0.4, 0.5}, {3.5, 0.45, 0.56}}) {
            hits.push_back(guitarStroke(beat, length, velocity, down, Kind::tenue, Style::shell));
        }
        return hits;
    }
    if (key == StyleKind::samba) {
        std::vector<GuitarHit> hits;
        for (const int p : {0, 2, 4, 6, 8, 10, 11, 13, 14}) {
            // p counts sixteenths, and dividing by 4.0 keeps the fraction: 11 lands on beat 2.75.
            // The length of 0.22 stays under a sixteenth's 0.25, so the neighbours 10 and 11 do
            // not overlap.
            hits.push_back(top(p / 4.0, 0.22, p % 4 == 0 ? 0.62 : 0.52, p % 2 != 0 ? up : down));
        }
        return hits;
    }
    if (key == StyleKind::reggae) {
        std::vector<GuitarHit> hits;
        for (const auto& [beat, velocity, upStroke] : std::vector<std::tuple<double, double, bool>>{
                 {1, 0.74, false}, {1.5, 0.6, true}, {2.5, 0.5, true}, {3, 0.76, false}, {3.5, 0.62, true}}) {
            hits.push_back(
                guitarStroke(beat, 0.25, velocity, upStroke ? up : down, Kind::etouffee, Style::skank));
            hits.back().chop = 0.15;
        }
        return hits;
    }
    return std::nullopt;
}

/// (fraction of a pulse, semitones under the target) of a bass approach; empty for the
/// patterns that lead in on their own.
std::vector<std::pair<double, int>> approachFigure(BassPattern pattern, double offbeat)
{
    // With a target of 36, the compound figure gives 33, 34 and 35 on the thirds of the pulse. A
    // figure with only an offbeat entry leaves the start of the pulse without a new note, because
    // addBassApproaches has cleared it.
    switch (pattern) {
    case BassPattern::roots8:
        return {{0, -2}, {offbeat, -1}};
    case BassPattern::boogie:
    case BassPattern::waltz:
        return {{0, -1}};
    case BassPattern::bossa:
    case BassPattern::reggae:
        return {{offbeat, -1}};
    case BassPattern::compound:
        return {{0, -3}, {1.0 / 3, -2}, {2.0 / 3, -1}};
    case BassPattern::funk:
    case BassPattern::walking:
    case BassPattern::samba:
    case BassPattern::tumbao:
        break;
    }
    return {};
}

} // namespace

std::optional<std::vector<GuitarHit>> guitarPhraseEnding(const BackingStyle& style, GuitarPlay play)
{
    if (play != GuitarPlay::open || style.kind == StyleKind::punk) {
        return std::nullopt;
    }
    // Metal is looked up by its own kind, so its figure does not depend on what key() returns.
    return endingFigure(style.kind == StyleKind::metal ? style.kind : style.key());
}

std::vector<GuitarHit> guitarBarHits(const BackingStyle& style, const Meter& meter, GuitarPlay play,
                                     std::int64_t counter, bool phraseEnd)
{
    // The ending figures are laid out over four beats, so bars in other metres keep their ordinary
    // strokes.
    const bool fourFour = meter.denominator == 4 && meter.pulses == 4 && meter.pulseDivisor == 1;
    if (fourFour && phraseEnd) {
        if (std::optional<std::vector<GuitarHit>> ending = guitarPhraseEnding(style, play)) {
            return *ending;
        }
    }
    const std::vector<GuitarHit::Bar> bars = GuitarHit::styleBars(style, meter, play);
    const auto count = static_cast<std::int64_t>(bars.size());
    // The second remainder keeps the index in range for counters below zero: with 4 bars, -1
    // becomes 3, the last bar. The list must hold at least one bar, as its size is the divisor.
    return bars[static_cast<std::size_t>(((counter % count) + count) % count)];
}

std::vector<NoteEvent> addBassApproaches(std::vector<NoteEvent> notes, const std::vector<ArrangedBar>& bars,
                                         const std::vector<PlayedBar>& played, std::int64_t division,
                                         const std::vector<std::int64_t>& counters, const BackingStyle& style,
                                         double offbeat)
{
    // An approach needs a bar to lead into, so the last bar never gets one.
    for (std::size_t i = 0; i + 1 < bars.size() && i + 1 < played.size(); ++i) {
        const std::int64_t counter = i < counters.size() ? counters[i] : static_cast<std::int64_t>(i);
        // Counters start at 0, so 7, 15 and 23 close groups of eight bars. A new section makes a
        // boundary wherever it falls.
        const bool boundary = (counter >= 0 && counter % 8 == 7) || played[i + 1].entersSection;
        if (!boundary || played[i].hit == BarHit::stop || played[i + 1].hit == BarHit::stop) {
            continue;
        }
        const ArrangedBar& bar = bars[i];
        if (bar.chords.empty() || bars[i + 1].chords.empty()) {
            continue;
        }
        const std::optional<ChordTones> from = ChordTones::make(bar.chords.back().symbol);
        const std::optional<ChordTones> into = ChordTones::make(bars[i + 1].chords.front().symbol);
        // Chords that share a bass leave nothing to lead into, and an unreadable symbol on either
        // side also leaves the bar as it was.
        if (!from || !into || from->bass == into->bass) {
            continue;
        }
        const Meter& meter = bar.meter;
        // The metre outranks the style here: a style with a walking bass, which has no figure of
        // its own, still gets the waltz approach in three-four.
        const BassPattern pattern = meter.denominator == 8                        ? BassPattern::compound
                                    : meter.denominator == 4 && meter.pulses == 3 ? BassPattern::waltz
                                                                                  : style.bass;
        const std::vector<std::pair<double, int>> figure = approachFigure(pattern, offbeat);
        if (figure.empty()) {
            continue;
        }
        const std::int64_t pulse = division / std::max<std::int64_t>(1, meter.pulseDivisor);
        // With a division of 480, a divisor of 1 and 4 pulses, the last pulse starts 1440 ticks
        // into the bar.
        const std::int64_t lastPulse = bar.start + (meter.pulses - 1) * pulse;
        const std::int64_t next = bars[i + 1].start;
        // Scans the whole list because approach notes from earlier bars sit unsorted at its end.
        // Among notes on the same tick the later entry wins.
        const auto lastBefore = [&]() {
            std::optional<std::size_t> found;
            for (std::size_t n = 0; n < notes.size(); ++n) {
                if (notes[n].tick < lastPulse && (!found || notes[n].tick >= notes[*found].tick)) {
                    found = n;
                }
            }
            return found;
        };
        const std::optional<std::size_t> reference = lastBefore();
        // Target and velocity are read before the erase below, which can remove the reference note
        // or shift its index. Without an earlier note, 33 and 95 stand in.
        const std::int64_t target =
            BassLine::nearestNote(into->bass, reference ? notes[*reference].midi : 33);
        const std::uint8_t velocity = reference ? notes[*reference].velocity : 95;
        notes.erase(std::remove_if(notes.begin(), notes.end(),
                                   [&](const NoteEvent& n) {
                                       // The window is shifted early by an eighth of a pulse, 60
                                       // ticks for a pulse of 480. It catches notes played
                                       // slightly ahead of the last pulse and spares those that
                                       // anticipate the next bar.
                                       return n.tick >= lastPulse - pulse / 8 && n.tick < next - pulse / 8;
                                   }),
                    notes.end());
        // Searched afresh since the erase made the old index stale. The note found is cut at the
        // last pulse so that it does not sound over the approach.
        if (const std::optional<std::size_t> held = lastBefore();
            held && notes[*held].tick + notes[*held].duration > lastPulse) {
            notes[*held].duration = std::max<std::int64_t>(1, lastPulse - notes[*held].tick);
        }
        for (std::size_t k = 0; k < figure.size(); ++k) {
            const auto tickOf = [&](std::size_t entry) {
                return lastPulse
                       + static_cast<std::int64_t>(
                           std::round(figure[entry].first * static_cast<double>(pulse)));
            };
            const std::int64_t tick = tickOf(k);
            // Each note fills 0.9 of the gap to the next one, or to the next bar: two notes 240
            // ticks apart last 216 each.
            const std::int64_t end = k + 1 < figure.size() ? tickOf(k + 1) : next;
            notes.push_back({tick, std::max<std::int64_t>(1, static_cast<std::int64_t>((end - tick) * 0.9)),
                             BassLine::foldIntoRegister(target + figure[k].second), velocity});
        }
    }
    // The approaches were appended out of order; a stable sort puts them in place and keeps notes
    // on the same tick in their existing order.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const NoteEvent& a, const NoteEvent& b) { return a.tick < b.tick; });
    return notes;
}

} // namespace qv
