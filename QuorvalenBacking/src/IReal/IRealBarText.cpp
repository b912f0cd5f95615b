/*
 * Turns the bars of a song into one line of chart text and tests that line against the chart
 * parser. barsText walks the bars, carrying the pulse count from one meter change to the next, and
 * barSlots places the chords of a bar by the cell they were written in. gridText takes the
 * finished line, tries it on the parser and falls back to a form without jumps.
 */
#include "IRealBarText.h"

#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Chart/Meter.h"

#include "../Chart/WholeNumber.h"
#include "../Text/PlainText.h"

#include <algorithm>

namespace qv::ireal {

namespace {

std::int64_t meterPulses(std::string_view meter)
{
    const auto parsed = Meter::parse(meter);
    return parsed ? parsed->pulses : meterBeats(meter);
}

// The test uses the same rounding down as a plain division: two chords over 4 pulses must sit on 0
// and 2, three on 0, 1 and 2.
bool evenlySpread(const std::vector<std::int64_t>& slots, std::int64_t pulses)
{
    const auto count = static_cast<std::int64_t>(slots.size());
    for (std::int64_t i = 0; i < count; ++i) {
        if (slots[static_cast<std::size_t>(i)] != pulses * i / count) {
            return false;
        }
    }
    return true;
}

// Takes a copy, since sorting must not disturb the order that pairs slots with symbols in
// barSlots.
bool shareASlot(std::vector<std::int64_t> slots)
{
    std::sort(slots.begin(), slots.end());
    return std::adjacent_find(slots.begin(), slots.end()) != slots.end();
}

std::string barItems(const MusicBar& bar, std::int64_t pulses)
{
    std::vector<std::string> items;
    if (bar.section) {
        items.push_back("[" + *bar.section + "]");
    }
    if (bar.ending) {
        items.push_back(std::to_string(*bar.ending) + ".");
    }
    if (bar.meter) {
        items.push_back(*bar.meter);
    }
    if (bar.segno) {
        items.emplace_back("Segno");
    }
    if (bar.coda) {
        items.emplace_back("Coda");
    }
    // A bar of fewer than 4 cells counts as 4 wide, so chords in cells 0 and 1 of a two-cell bar
    // land on the first two of 4 pulses rather than spreading over the bar.
    const auto slots = barSlots(bar.chords, std::max<std::int64_t>(bar.cells, 4), pulses);
    items.insert(items.end(), slots.begin(), slots.end());
    if (bar.toCoda) {
        items.emplace_back("ToCoda");
    }
    if (bar.fine) {
        items.emplace_back("Fine");
    }
    if (bar.jump) {
        items.push_back(*bar.jump);
    }
    return plaintext::joined(items, " ");
}

bool reads(const std::string& grid, const Meter& meter)
{
    return std::holds_alternative<ChordChart>(parseChartText(grid, "", meter));
}

} // namespace

std::int64_t meterBeats(std::string_view meter)
{
    const std::size_t start = meter.find_first_not_of('/');
    std::int64_t numerator = 4;
    if (start != std::string_view::npos) {
        const std::string_view first = meter.substr(start, meter.find('/', start) - start);
        numerator = parseWholeNumber(first).value_or(4);
    }
    // Integer division: 12/8 gives 4 beats, 7/8 gives 2, and a numerator below 3 still gives 1.
    if (meter.ends_with("/8")) {
        return numerator < 3 ? 1 : numerator / 3;
    }
    return numerator;
}

// Chords are placed on pulses, which is how the chart text counts a dotted grid: in 3/2 or
// 7/8 a bar has more pulses than beats.
std::vector<std::string> barSlots(const std::vector<MusicBar::Chord>& chords, std::int64_t cells,
                                  std::int64_t pulses)
{
    const auto count = static_cast<std::int64_t>(chords.size());
    if (count == 0) {
        return {"%"};
    }
    if (count == 1) {
        return {chords.front().symbol};
    }
    if (count > pulses) {
        std::vector<std::string> kept{chords.front().symbol};
        // Keeps the first chord and the last pulses - 1: of five chords over 4 pulses, the second
        // is dropped. With one pulse the first stands alone.
        for (std::int64_t i = count - (pulses - 1); i < count && pulses > 1; ++i) {
            kept.push_back(chords[static_cast<std::size_t>(i)].symbol);
        }
        return kept;
    }
    std::vector<std::int64_t> slots;
    std::vector<std::string> symbols;
    for (const auto& chord : chords) {
        // The clamp keeps the index inside the grid. A chord copied from a longer bar keeps its
        // old cell: cell 6 in a bar of 4 cells gives pulse 6, which becomes 3.
        slots.push_back(std::min(pulses * chord.cell / cells, pulses - 1));
        symbols.push_back(chord.symbol);
    }
    // Bare symbols suffice for an even spread. They also serve when two chords fall on one pulse,
    // where a grid would overwrite the first.
    if (evenlySpread(slots, pulses) || shareASlot(slots)) {
        return symbols;
    }
    std::vector<std::string> grid(static_cast<std::size_t>(pulses), ".");
    for (std::size_t i = 0; i < slots.size(); ++i) {
        grid[static_cast<std::size_t>(slots[i])] = symbols[i];
    }
    return grid;
}

std::string barsText(const std::vector<MusicBar>& bars, std::string_view meter)
{
    std::int64_t pulses = meterPulses(meter);
    std::string text;
    for (const MusicBar& bar : bars) {
        if (bar.meter) {
            pulses = meterPulses(*bar.meter);
        }
        text += bar.opens ? "|: " : "| ";
        text += barItems(bar, pulses);
        if (!bar.closes) {
            text += " ";
        } else {
            // Two passes are the unwritten default; three are written ":|3".
            text += *bar.closes == 2 ? " :|" : " :|" + std::to_string(*bar.closes);
        }
    }
    if (bars.empty() || !bars.back().closes) {
        text += "|";
    }
    return text;
}

std::string gridText(const std::string& grid, std::string_view meterText)
{
    const Meter meter = Meter::parse(meterText).value_or(Meter::fourFour);
    if (reads(grid, meter)) {
        return grid;
    }
    std::string stripped = grid;
    // The long forms come first: erasing " D.S." earlier would leave "al.Coda" behind. The leading
    // space goes too, so no double space remains.
    for (const std::string_view jump :
         {" D.S.al.Coda", " D.C.al.Coda", " D.S.al.Fine", " D.C.al.Fine", " D.S.", " D.C."}) {
        for (std::size_t found = stripped.find(jump); found != std::string::npos;
             found = stripped.find(jump, found)) {
            stripped.erase(found, jump.size());
        }
    }
    return reads(stripped, meter) ? stripped : grid;
}

} // namespace qv::ireal
