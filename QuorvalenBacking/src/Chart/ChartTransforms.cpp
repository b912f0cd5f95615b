/*
 * Builds a chart in which each bar is spread over two, or neighbouring bars are joined in pairs.
 * Both ways copy the chart, replace its bars, scale the beats by two within the pulses barMeters
 * gives, and return either the new chart or the error from validate.
 */
#include "QuorvalenBacking/Chart/ChartTransforms.h"

#include <algorithm>

namespace qv {

namespace {

ValidatedChart validated(ChordChart chart)
{
    if (auto error = chart.validate()) {
        return *std::move(error);
    }
    return chart;
}

ChartBar joined(const ChartBar& first, const ChartBar& second, std::int64_t pulses)
{
    // The first bar's value wins where a bar holds one, except that repeat end and jump prefer the
    // second bar, as they act where the bar closes. Flags survive from either bar.
    ChartBar bar = first;
    bar.section = first.section ? first.section : second.section;
    bar.meter = first.meter ? first.meter : second.meter;
    bar.ending = first.ending ? first.ending : second.ending;
    bar.repeatEnd = second.repeatEnd ? second.repeatEnd : first.repeatEnd;
    bar.jump = second.jump ? second.jump : first.jump;
    // The second bar's settings, hit and crash survive when the first bar has none.
    bar.drums = first.drums ? first.drums : second.drums;
    bar.hit = first.hit ? first.hit : second.hit;
    bar.crashMark = first.crashMark ? first.crashMark : second.crashMark;
    bar.repeatStart = first.repeatStart || second.repeatStart;
    bar.segno = first.segno || second.segno;
    bar.coda = first.coda || second.coda;
    bar.toCoda = first.toCoda || second.toCoda;
    bar.fine = first.fine || second.fine;
    bar.chords.clear();
    for (const ChartChord& chord : first.chords) {
        bar.chords.push_back({chord.beat / 2, chord.symbol});
    }
    for (const ChartChord& chord : second.chords) {
        // The second bar starts at half the pulses, rounded up: with 4 pulses its beats 0 and 2
        // land on 2 and 3. With 3 pulses beat 0 lands on 2, while beat 2 would land on 3, outside
        // the bar, and is dropped.
        const std::int64_t beat = (pulses + 1) / 2 + chord.beat / 2;
        const bool taken = std::any_of(bar.chords.begin(), bar.chords.end(),
                                       [beat](const ChartChord& placed) { return placed.beat == beat; });
        if (beat < pulses && !taken) {
            bar.chords.push_back({beat, chord.symbol});
        }
    }
    std::stable_sort(bar.chords.begin(), bar.chords.end(),
                     [](const ChartChord& a, const ChartChord& b) { return a.beat < b.beat; });
    // Halving can put two chords of the first bar on one beat, as beats 0 and 1 both become 0. The
    // stable sort keeps their order, so the earlier chord stays.
    bar.chords.erase(std::unique(bar.chords.begin(), bar.chords.end(),
                                 [](const ChartChord& a, const ChartChord& b) { return a.beat == b.beat; }),
                     bar.chords.end());
    return bar;
}

} // namespace

ValidatedChart stretchedChart(const ChordChart& chart)
{
    const std::vector<Meter> meters = chart.barMeters();
    ChordChart stretched = chart;
    stretched.bars.clear();
    for (std::size_t index = 0; index < chart.bars.size(); ++index) {
        const ChartBar& bar = chart.bars[index];
        // The first half keeps what opens the bar, the second what closes it.
        ChartBar first = bar;
        first.chords.clear();
        first.repeatEnd.reset();
        first.toCoda = first.fine = false;
        first.jump.reset();
        ChartBar second;
        second.repeatEnd = bar.repeatEnd;
        // The number goes on both halves, or the second would fall outside its ending.
        second.ending = bar.ending;
        second.toCoda = bar.toCoda;
        second.fine = bar.fine;
        second.jump = bar.jump;
        // A fill moves to the second half, while a stop stays on the first.
        if (bar.hit == BarHit::fill) {
            first.hit.reset();
            second.hit = bar.hit;
        }
        const std::int64_t pulses = meters[index].pulses;
        for (const ChartChord& chord : bar.chords) {
            // With 4 pulses, beat 1 becomes beat 2 of the first half; beat 3 becomes 6, which is
            // beat 2 of the second half.
            const std::int64_t doubled = 2 * chord.beat;
            if (doubled < pulses) {
                first.chords.push_back({doubled, chord.symbol});
            } else {
                second.chords.push_back({doubled - pulses, chord.symbol});
            }
        }
        stretched.bars.push_back(std::move(first));
        stretched.bars.push_back(std::move(second));
    }
    return validated(std::move(stretched));
}

ValidatedChart compressedChart(const ChordChart& chart)
{
    const std::vector<Meter> meters = chart.barMeters();
    ChordChart compressed = chart;
    compressed.bars.clear();
    for (std::size_t index = 0; index < chart.bars.size(); index += 2) {
        // An odd last bar has no partner and is kept unchanged, so 5 bars become 3.
        if (index + 1 == chart.bars.size()) {
            compressed.bars.push_back(chart.bars[index]);
        } else {
            compressed.bars.push_back(joined(chart.bars[index], chart.bars[index + 1], meters[index].pulses));
        }
    }
    return validated(std::move(compressed));
}

} // namespace qv
