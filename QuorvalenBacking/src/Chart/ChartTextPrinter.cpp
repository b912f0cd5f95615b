/*
 * Writes a chart's bars as the text parseChartText reads; the title, the starting meter and the
 * other chart-level fields are not part of it. barMeters supplies the meter for each bar, needed
 * to lay chords on pulses, and endingNumberFlags decides beforehand which bars show their ending
 * number. Each bar then becomes its opening sign followed by its words joined with spaces.
 */
#include "QuorvalenBacking/Chart/ChartText.h"

#include "QuorvalenBacking/Chart/SectionLabelText.h"
#include "QuorvalenBacking/Chart/SectionOptionsText.h"

#include "../Text/PlainText.h"

namespace qv {

namespace {

// Later bars of an ending that a repeat end closes inherit its number when read; an ending
// that no repeat end closes needs the number on each of its bars. A repeat start drops the
// inherited number when read, so a bar that starts a repeat starts a run of its own and
// carries the number itself.
std::vector<bool> endingNumberFlags(const std::vector<ChartBar>& bars)
{
    std::vector<bool> flags(bars.size(), false);
    std::size_t first = 0;
    while (first < bars.size()) {
        if (!bars[first].ending) {
            ++first;
            continue;
        }
        std::size_t end = first + 1;
        bool closed = bars[first].repeatEnd.has_value();
        while (end < bars.size() && bars[end].ending == bars[first].ending && !bars[end - 1].repeatEnd
               && !bars[end].repeatStart) {
            closed = closed || bars[end].repeatEnd.has_value();
            ++end;
        }
        // Two bars under ending 1, the second with the repeat end, flag just the first. Two bars
        // under ending 2 with no repeat end flag both.
        for (std::size_t bar = first; bar < end; ++bar) {
            flags[bar] = bar == first || !closed;
        }
        first = end;
    }
    return flags;
}

std::optional<std::string> header(const ChartBar& bar, bool firstBar)
{
    const bool settings = bar.drums && !bar.drums->isDefault();
    // Drum settings without a section get a header on the first bar alone, with nothing before the
    // colon.
    if (!bar.section && !(firstBar && settings)) {
        return std::nullopt;
    }
    std::string text = "[" + (bar.section ? sectionLabelText(*bar.section) : std::string());
    const std::string options = bar.drums ? sectionOptionsText(*bar.drums) : std::string();
    if (!options.empty()) {
        text += ":" + options;
    }
    return text + "]";
}

// Rounds as the parser does, so chords on beats 0, 1 and 2 of 4 can be written without dots and
// land on the same beats when read.
bool evenlySpread(const std::vector<ChartChord>& chords, std::int64_t pulses)
{
    const auto count = static_cast<std::int64_t>(chords.size());
    for (std::int64_t j = 0; j < count; ++j) {
        if (chords[static_cast<std::size_t>(j)].beat != j * pulses / count) {
            return false;
        }
    }
    return true;
}

void appendChords(std::vector<std::string>& items, const std::vector<ChartChord>& chords, std::int64_t pulses)
{
    if (chords.empty()) {
        // The parser adds no bar for blank space between two lines, so a bar without chords needs
        // a word to exist.
        items.emplace_back("%");
    } else if (evenlySpread(chords, pulses)) {
        for (const ChartChord& chord : chords) {
            items.push_back(chord.symbol);
        }
    } else {
        // Beats index the grid, so they must lie from 0 to pulses - 1. Chords on beats 0 and 3 of
        // 4 come out as "C . . G".
        std::vector<std::string> grid(static_cast<std::size_t>(pulses), ".");
        for (const ChartChord& chord : chords) {
            grid[static_cast<std::size_t>(chord.beat)] = chord.symbol;
        }
        items.insert(items.end(), grid.begin(), grid.end());
    }
}

std::vector<std::string> barItems(const ChartBar& bar, bool firstBar, bool endingNumber, const Meter& meter)
{
    std::vector<std::string> items;
    if (auto text = header(bar, firstBar)) {
        items.push_back(*std::move(text));
    }
    if (bar.ending && endingNumber) {
        items.push_back(std::to_string(*bar.ending) + ".");
    }
    if (bar.meter) {
        items.push_back(bar.meter->description());
    }
    const auto add = [&items](bool mark, const char* word) {
        if (mark) {
            items.emplace_back(word);
        }
    };
    add(bar.segno, "Segno");
    add(bar.coda, "Coda");
    appendChords(items, bar.chords, meter.pulses);
    add(bar.toCoda, "ToCoda");
    add(bar.fine, "Fine");
    add(bar.hit == BarHit::fill, "Break");
    add(bar.hit == BarHit::stop, "Stop");
    add(bar.crash(), "Crash");
    if (bar.jump) {
        items.emplace_back(jumpText(*bar.jump));
    }
    return items;
}

} // namespace

std::string chartText(const ChordChart& chart)
{
    const std::vector<Meter> meters = chart.barMeters();
    const std::vector<bool> endingFlags = endingNumberFlags(chart.bars);
    std::string text;
    for (std::size_t index = 0; index < chart.bars.size(); ++index) {
        const ChartBar& bar = chart.bars[index];
        // After a repeat end the parser has no content yet, so a bar line opening the next bar
        // adds no empty one.
        text += bar.repeatStart ? "|: " : "| ";
        text += plaintext::joined(barItems(bar, index == 0, endingFlags[index], meters[index]), " ");
        if (!bar.repeatEnd) {
            text += " ";
        } else {
            // A bare sign already reads as 2, so that count is left off, while 3 is written ":|3".
            text += *bar.repeatEnd == 2 ? " :|" : " :|" + std::to_string(*bar.repeatEnd);
        }
    }
    // The last bar needs a closing line unless its repeat end closes it; a chart without bars
    // becomes "|".
    if (chart.bars.empty() || !chart.bars.back().repeatEnd) {
        text += "|";
    }
    return text;
}

} // namespace qv
