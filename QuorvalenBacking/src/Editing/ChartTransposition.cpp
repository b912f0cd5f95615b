/*
 * Transposes a chart's chords and carries edits made on a transposed chart back to the written
 * one. Sharps or flats are chosen segment by segment, by counting accidentals in the original
 * symbols, with the given key deciding a tie. On the way back, chords the edit didn't touch are
 * taken from the written chart, so their spelling survives, and the rest are transposed down
 * again.
 */
#include "QuorvalenBacking/Editing/ChartTransposition.h"

#include "QuorvalenBacking/Chart/SymbolTransposition.h"
#include "QuorvalenBacking/Editing/SongKeys.h"

#include <algorithm>

namespace qv::ChartTransposition {
namespace {

int semitonesIn12(int value)
{
    // The % operator can give a negative remainder, so 12 is added: −3 becomes 9, the same pitch
    // class upward.
    return ((value % 12) + 12) % 12;
}

NoteSpelling keySpelling(std::int64_t fifths)
{
    // A key without accidentals counts as flat.
    return fifths <= 0 ? NoteSpelling::flats : NoteSpelling::sharps;
}

void countNote(std::string_view text, std::pair<int, int>& counts)
{
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G')
        return;
    const std::string_view next = text.substr(1);
    // The accidental is compared as a prefix, because ♯ and ♭ take several bytes in UTF-8.
    if (next.starts_with("#") || next.starts_with("♯"))
        ++counts.first;
    else if (next.starts_with("b") || next.starts_with("♭"))
        ++counts.second;
}

ChartBar moveBar(ChartBar bar, int semitones, NoteSpelling spelling)
{
    for (auto& chord : bar.chords)
        chord.symbol = transposeSymbol(chord.symbol, semitones, spelling);
    return bar;
}

} // namespace

// Each pair is a first bar and the bar after the last. Labelled sections set the bounds, and bars
// ahead of the first label get a segment of their own. Without labels the chart is cut every four
// bars: ten bars give 0–4, 4–8 and 8–10.
std::vector<std::pair<std::int64_t, std::int64_t>> spellingSegments(const ChordChart& chart)
{
    const auto count = static_cast<std::int64_t>(chart.bars.size());
    std::vector<std::int64_t> starts;
    for (std::int64_t bar = 0; bar < count; ++bar)
        if (chart.bars[static_cast<std::size_t>(bar)].section)
            starts.push_back(bar);
    if (starts.empty())
        for (std::int64_t bar = 0; bar < count; bar += 4)
            starts.push_back(bar);
    else if (starts.front() != 0)
        starts.insert(starts.begin(), 0);
    std::vector<std::pair<std::int64_t, std::int64_t>> segments;
    for (std::size_t index = 0; index < starts.size(); ++index)
        segments.emplace_back(starts[index], index + 1 < starts.size() ? starts[index + 1] : count);
    return segments;
}

std::pair<int, int> accidentalCounts(std::string_view symbol)
{
    std::pair<int, int> counts{0, 0};
    countNote(symbol, counts);
    // A slash counts only if a note name follows: "F#m7/C#" gives two sharps, while the 9 in
    // "C6/9" adds nothing.
    if (const auto slash = symbol.rfind('/'); slash != std::string_view::npos)
        countNote(symbol.substr(slash + 1), counts);
    return counts;
}

ChordChart transposed(const ChordChart& chart, int semitones, const KeySignature& key)
{
    // Whole octaves reduce to 0 and return the chart with its spelling untouched.
    const int shift = semitonesIn12(semitones);
    if (shift == 0)
        return chart;
    ChordChart result = chart;
    for (const auto& [first, end] : spellingSegments(chart)) {
        int sharps = 0;
        int flats = 0;
        for (auto bar = first; bar < end; ++bar)
            for (const auto& chord : chart.bars[static_cast<std::size_t>(bar)].chords) {
                const auto [s, f] = accidentalCounts(chord.symbol);
                sharps += s;
                flats += f;
            }
        // One spelling serves the whole segment, so neighbouring chords don't mix sharps and flats
        // for their new roots.
        const NoteSpelling spelling = flats > sharps   ? NoteSpelling::flats
                                      : sharps > flats ? NoteSpelling::sharps
                                                       : keySpelling(key.fifths());
        for (auto bar = first; bar < end; ++bar)
            result.bars[static_cast<std::size_t>(bar)] =
                moveBar(chart.bars[static_cast<std::size_t>(bar)], shift, spelling);
    }
    if (chart.key)
        result.key = transposeSymbol(*chart.key, shift, keySpelling(key.fifths()));
    return result;
}

// Here previous is the transposed chart before the edit and edited the one after it; its bars must
// pair up with those of written by index.
ChordChart writtenFromTransposedEdit(const ChordChart& edited, const ChordChart& previous,
                                     const ChordChart& written, int transposition, std::int64_t writtenFifths)
{
    const int shift = semitonesIn12(transposition);
    if (shift == 0)
        return edited;
    // Without that pairing there is no written spelling to recover, so the whole edit is
    // transposed back.
    if (written.bars.size() != previous.bars.size())
        return transposed(edited, -shift, KeySignature(writtenFifths));
    const std::size_t editedCount = edited.bars.size();
    const std::size_t writtenCount = written.bars.size();
    const std::size_t shortest = std::min(editedCount, writtenCount);
    std::size_t head = 0;
    while (head < shortest && previous.bars[head] == edited.bars[head])
        ++head;
    // The matching tail stops short of the matching head, so no bar is claimed by both. With 8
    // bars and a different bar inserted after the fourth, head and tail are both 4 and only bar 4
    // of the 9 is new.
    std::size_t tail = 0;
    while (head < shortest && tail < shortest - head
           && previous.bars[writtenCount - 1 - tail] == edited.bars[editedCount - 1 - tail])
        ++tail;
    // Starting from the edit keeps its sections, repeats and other settings; only the chords and
    // the key are replaced below.
    ChordChart result = edited;
    result.key = written.key;
    const NoteSpelling back = keySpelling(writtenFifths);
    for (std::size_t bar = 0; bar < editedCount; ++bar) {
        auto& chords = result.bars[bar].chords;
        if (bar < head) {
            chords = written.bars[bar].chords;
            continue;
        }
        if (bar >= editedCount - tail) {
            // Tail bars are paired from the end: in that example, bar 5 of 9 takes written bar 8 −
            // (9 − 5) = 4.
            chords = written.bars[writtenCount - (editedCount - bar)].chords;
            continue;
        }
        for (auto& chord : chords) {
            const auto sameBeat = [&](const ChartChord& other) { return other.beat == chord.beat; };
            // With the bar count unchanged, bars still pair by index, so a chord with the same
            // beat and symbol as before keeps its written spelling even in an edited bar.
            if (editedCount == writtenCount) {
                const auto& before = previous.bars[bar].chords;
                const auto& writtenChords = written.bars[bar].chords;
                const auto old = std::find_if(before.begin(), before.end(), sameBeat);
                const auto kept = std::find_if(writtenChords.begin(), writtenChords.end(), sameBeat);
                if (old != before.end() && old->symbol == chord.symbol && kept != writtenChords.end()) {
                    chord.symbol = kept->symbol;
                    continue;
                }
            }
            chord.symbol = transposeSymbol(chord.symbol, -shift, back);
        }
    }
    return result;
}

// Steps up by semitones from the key without accidentals, major or minor, giving one key for each
// of the twelve steps.
std::vector<KeySignature> twelveKeys(bool minor)
{
    std::vector<KeySignature> keys;
    for (int step = 0; step < 12; ++step)
        keys.push_back(transposedSimplest(KeySignature(0, minor), step));
    return keys;
}

} // namespace qv::ChartTransposition
