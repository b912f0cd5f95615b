/*
 * Reads the harmony of the played bars: the song key, a local key per bar, each chord's degree and
 * role, the form, the phrases and the turnarounds. analyze first flattens the bars into one
 * ordered list of readable chords, and the key searches and the roles work on that list. The
 * results are then written back bar by bar, in an order that matters: degrees need the local keys,
 * phrases need the form, and turnarounds need the chords with their roles and degrees.
 */
#include "QuorvalenBacking/Analysis/SongAnalysis.h"

#include "KeyScore.h"

#include "../Text/PlainText.h"

#include <MusicTheory/Chord.h>

#include <algorithm>
#include <array>
#include <span>
#include <unordered_map>

namespace qv {

namespace {

using analysis::RawChord;
using Quality = SongAnalysis::Quality;
using Role = SongAnalysis::Role;

// "NC", "N.C.", "n c" and the like, dots ignored; read for every chord, so without copying.
bool isNoChordMark(std::string_view symbol)
{
    std::array<char, 3> letters{};
    std::size_t count = 0;
    for (const char c : symbol) {
        if (c == '.') {
            continue;
        }
        // A fourth character other than a dot rules the mark out, which also keeps the writes
        // inside the array.
        if (count == letters.size()) {
            return false;
        }
        // Lower case ASCII letters are raised, so "n.c." is compared as "NC".
        letters[count++] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const std::string_view read(letters.data(), count);
    return read == "NC" || read == "N C";
}

Quality qualityOf(const ChordSymbol& symbol)
{
    // Semitones above the root; stays empty when the symbol settles no third, and the chord then
    // reads as major.
    std::optional<int> third;
    // A suspension replaces the third, so it is tested before the triad quality.
    if (symbol.suspension) {
        third = symbol.suspension == SuspensionType::sus2 ? 2 : 5;
    } else if (symbol.quality == TriadQuality::minor || symbol.quality == TriadQuality::diminished) {
        third = 3;
    } else if (symbol.quality == TriadQuality::major || symbol.quality == TriadQuality::augmented) {
        third = 4;
    }
    int fifth = 7;
    if (symbol.quality == TriadQuality::diminished || symbol.alterations.contains(Alteration::flat5)) {
        fifth = 6;
    } else if (symbol.quality == TriadQuality::augmented || symbol.alterations.contains(Alteration::sharp5)) {
        fifth = 8;
    }
    const bool minorSeventh = symbol.seventh == SeventhType::minor;
    if (third == 3) {
        if (fifth == 6) {
            // A minor triad with a flat fifth and a minor seventh lands here as well as a
            // diminished triad with one: both have 3, 6 and a minor seventh.
            return minorSeventh ? Quality::halfDiminished : Quality::diminished;
        }
        return Quality::minor;
    }
    if (third == 4) {
        // The minor seventh is tested before the fifth, so C7 with a sharp fifth is a dominant and
        // not augmented, and can still take part in cadences.
        return minorSeventh ? Quality::dominant : fifth == 8 ? Quality::augmented : Quality::major;
    }
    if (third == 2 || third == 5) {
        // Suspended chords have no quality of their own: with a minor seventh they act as
        // dominants, otherwise as major.
        return minorSeventh ? Quality::dominant : Quality::major;
    }
    return Quality::major;
}

// Lists the readable chords in bar order, which localKeys relies on for its binary searches. The
// stops vector must already have one entry per bar; bars holding a no-chord mark are set in it.
std::vector<RawChord> rawChords(const std::vector<PlayedBar>& bars, std::vector<bool>& stops)
{
    // Played bars repeat the written ones: each symbol is read once.
    struct Reading {
        bool noChord = false;
        std::optional<std::pair<int, Quality>> classified;
    };
    // The keys are views into the symbols of the bars, which outlive this map and do not change
    // while it is in use.
    std::unordered_map<std::string_view, Reading> read;
    std::vector<RawChord> chords;
    for (std::size_t index = 0; index < bars.size(); ++index) {
        const PlayedBar& bar = bars[index];
        for (std::size_t i = 0; i < bar.chords.size(); ++i) {
            const ChartChord& chord = bar.chords[i];
            auto found = read.find(chord.symbol);
            if (found == read.end()) {
                const bool noChord = isNoChordMark(chord.symbol);
                found = read.emplace(chord.symbol,
                                     Reading{noChord,
                                             noChord ? std::nullopt : SongAnalysis::classify(chord.symbol)})
                            .first;
            }
            if (found->second.noChord) {
                stops[index] = true;
                continue;
            }
            const auto& classified = found->second.classified;
            // An unreadable symbol is left out without marking the bar as a stop.
            if (!classified) {
                continue;
            }
            // A chord lasts until the next entry of the bar, even a no-chord mark or an unreadable
            // one. In a bar of four pulses, chords at beats 0 and 2 get 2 beats each. The floor of
            // 1 keeps the weight positive when two entries share a beat or one stands past the
            // last pulse.
            const std::int64_t next = i + 1 < bar.chords.size() ? bar.chords[i + 1].beat : bar.meter.pulses;
            chords.push_back({index, chord.beat, chord.symbol, classified->first, classified->second,
                              std::max<std::int64_t>(next - chord.beat, 1)});
        }
    }
    return chords;
}

SongKey songKey(const analysis::FitTable& fits, const std::vector<RawChord>& chords,
                const std::optional<SongKey>& given)
{
    // Without chords there is nothing to score, so the given key stands, or the default one.
    if (chords.empty()) {
        return given.value_or(SongKey{});
    }
    const auto weighted = analysis::weightedFits(fits, chords);
    const unsigned cadences = analysis::cadenceTonics(chords);
    return analysis::keyAt(analysis::bestKey([&](std::size_t index) {
        double bonus = 0;
        if (given && analysis::keyAt(index) == *given) {
            // A given key gets a head start rather than the last word. The endings can add at most
            // 28, which may overturn the 12 of the default key but not, on their own, the 60 of
            // another key.
            bonus = *given == SongKey{} ? 12 : 60;
        }
        return analysis::keyScore(index, chords, weighted[index], cadences) + bonus;
    }));
}

// The local key of every bar: the key search over the chords at most four bars away, with
// the song key as reference. The weighted fits of each bar are summed once, and the windows
// read them from running totals: fits are multiples of a half, so the sums are exact.
std::vector<SongKey> localKeys(const analysis::FitTable& fits, std::size_t barCount,
                               const std::vector<RawChord>& chords, const SongKey& song)
{
    using analysis::keyAt;
    using analysis::keyCount;
    // totals[b] holds the sums for the bars before b, hence the extra entry and the empty first
    // one. The sum over bars low to high is totals[high + 1] minus totals[low].
    std::vector<std::array<double, keyCount>> totals(barCount + 1, std::array<double, keyCount>{});
    for (const RawChord& chord : chords) {
        const auto& row = fits(chord.root, chord.quality);
        for (std::size_t key = 0; key < keyCount; ++key) {
            totals[chord.bar + 1][key] += row[key] * static_cast<double>(chord.beats);
        }
    }
    for (std::size_t bar = 1; bar <= barCount; ++bar) {
        for (std::size_t key = 0; key < keyCount; ++key) {
            totals[bar][key] += totals[bar - 1][key];
        }
    }
    std::vector<SongKey> keys;
    keys.reserve(barCount);
    for (std::size_t bar = 0; bar < barCount; ++bar) {
        // The chords are in bar order, so the window of a bar is one run of them.
        const auto first = std::partition_point(chords.begin(), chords.end(),
                                                [bar](const RawChord& chord) { return chord.bar + 4 < bar; });
        const auto end = std::partition_point(first, chords.end(),
                                              [bar](const RawChord& chord) { return chord.bar <= bar + 4; });
        const std::span<const RawChord> window(first, end);
        // With no readable chord within four bars, the bar takes the song key.
        if (window.empty()) {
            keys.push_back(song);
            continue;
        }
        // For bar 6 of 20 this gives 2 and 10, the same bars as the window above. The two must
        // stay in step, or the fits and the cadences would describe different chords.
        const std::size_t low = bar >= 4 ? bar - 4 : 0;
        const std::size_t high = std::min(bar + 4, barCount - 1);
        const unsigned cadences = analysis::cadenceTonics(window);
        std::size_t best = 0;
        double bestTotal = 0;
        for (std::size_t key = 0; key < keyCount; ++key) {
            double total = totals[high + 1][key] - totals[low][key];
            const bool resolvedOnto = (cadences >> keyAt(key).tonic & 1U) != 0;
            total += resolvedOnto ? analysis::cadenceScore(keyAt(key), window) : 0;
            // A small lead for the song key, so that a near tie does not move the bar to another
            // key. First and last chords earn nothing here, unlike in keyScore.
            total += keyAt(key) == song ? 3 : 0;
            // Key 0 sets the starting total, so the choice also works when no total is above zero;
            // ties keep the earlier key.
            if (key == 0 || total > bestTotal) {
                best = key;
                bestTotal = total;
            }
        }
        keys.push_back(keyAt(best));
    }
    return keys;
}

// Gives each chord its part in two-five-one motion. The first pass finds the dominants that
// resolve, the second the twos before them, since a two counts only if its dominant already has a
// role.
std::vector<Role> roles(const std::vector<RawChord>& chords)
{
    std::vector<Role> assigned(chords.size(), Role::none);
    // A single chord would count as its own successor.
    if (chords.size() < 2) {
        return assigned;
    }
    // The last chord leads to the first, so a G7 at the end of a song that starts on C is a five.
    const auto next = [&](std::size_t j) { return (j + 1) % chords.size(); };
    for (std::size_t j = 0; j < chords.size(); ++j) {
        if (chords[j].quality != Quality::dominant) {
            continue;
        }
        const int nextRoot = chords[next(j)].root;
        if (nextRoot == (chords[j].root + 5) % 12) {
            assigned[j] = Role::five;
        } else if (nextRoot == (chords[j].root + 11) % 12) {
            assigned[j] = Role::tritoneSub;
        } else {
            continue;
        }
        // The check matters at the wrap to the first chord, which may already be a five. Elsewhere
        // the next chord has no role yet, and if it is a resolving dominant its own turn replaces
        // the resolution: in D7 G7 C the G7 ends as a five.
        if (assigned[next(j)] == Role::none) {
            assigned[next(j)] = Role::resolution;
        }
    }
    for (std::size_t j = 0; j < chords.size(); ++j) {
        const RawChord& n = chords[next(j)];
        const bool twoLike =
            chords[j].quality == Quality::minor || chords[j].quality == Quality::halfDiminished;
        const bool leadsToFive = assigned[next(j)] == Role::five || assigned[next(j)] == Role::tritoneSub;
        if (twoLike && n.quality == Quality::dominant && n.root == (chords[j].root + 5) % 12 && leadsToFive) {
            // This may replace a resolution: in A7 Dm G7 C the Dm resolves the A7 but is kept as a
            // two.
            assigned[j] = Role::two;
        }
    }
    return assigned;
}

std::optional<int> firstDegree(const PlayedBar& bar, const SongKey& key)
{
    for (const ChartChord& chord : bar.chords) {
        if (const auto classified = SongAnalysis::classify(chord.symbol)) {
            // Semitones above the tonic, 0 to 11; 12 is added since the difference can be
            // negative. C in the key of G is (0 - 7 + 12) % 12 = 5.
            return (classified->first - key.tonic + 12) % 12;
        }
    }
    return std::nullopt;
}

bool isTwelveBarBlues(const std::vector<PlayedBar>& bars, const SongKey& key)
{
    if (bars.size() != 12) {
        return false;
    }
    const auto degree = [&](std::size_t bar) { return firstDegree(bars[bar], key); };
    const auto nine = degree(8);
    // In C the first readable chords must have the roots C in bar 1, F in bar 5, C in bar 7, G or
    // D in bar 9 and C in bar 11. Qualities are not compared, and a bar without a readable chord
    // fails its test.
    return degree(0) == 0 && degree(4) == 5 && degree(6) == 0 && (nine == 7 || nine == 2) && degree(10) == 0;
}

SongAnalysis::Form formOf(const std::vector<PlayedBar>& bars, const std::vector<std::size_t>& starts,
                          const SongKey& key)
{
    // The blues test comes first, so twelve bars that pass it are a blues whatever their sections
    // are called.
    if (isTwelveBarBlues(bars, key)) {
        return SongAnalysis::Form::blues12;
    }
    std::vector<std::string> names;
    for (const std::size_t start : starts) {
        names.push_back(plaintext::uppered(plaintext::firstWord(bars[start].section.value_or(""))));
    }
    return names == std::vector<std::string>{"A", "A", "B", "A"} ? SongAnalysis::Form::aaba
                                                                 : SongAnalysis::Form::other;
}

// Splits each section into phrases, starting afresh at every section. The starts must rise from 0,
// so that each bar belongs to one section.
void placePhrases(std::vector<SongAnalysis::Bar>& result, const std::vector<std::size_t>& starts,
                  SongAnalysis::Form form)
{
    for (std::size_t s = 0; s < starts.size(); ++s) {
        const std::size_t end = s + 1 < starts.size() ? starts[s + 1] : result.size();
        const auto length = static_cast<std::int64_t>(end - starts[s]);
        // Sections of 16, 24 or 32 bars get phrases of eight; an 8 bar section still gets two of
        // four.
        const std::int64_t phrase =
            length % 8 == 0 && length >= 16 && form != SongAnalysis::Form::blues12 ? 8 : 4;
        // Where the last phrase begins; it takes what is left over. Ten bars in fours give 10 / 4
        // * 4 = 8, so a phrase of two bars closes the section. Eight bars give 8 - 4 = 4, and
        // three bars give 0, one phrase of three.
        const std::int64_t lastStart = length / phrase * phrase - (length % phrase == 0 ? phrase : 0);
        for (std::int64_t k = 0; k < length; ++k) {
            SongAnalysis::Bar& bar = result[starts[s] + static_cast<std::size_t>(k)];
            bar.phraseBar = k < lastStart ? k % phrase : k - lastStart;
            bar.phraseLength = k < lastStart ? phrase : length - lastStart;
        }
    }
}

// Looks at the last bar of each section. It needs at least one bar, and the chords must already be
// in place with their roles and degrees.
void markTurnarounds(std::vector<SongAnalysis::Bar>& result, const std::vector<std::size_t>& starts)
{
    std::vector<std::size_t> candidates;
    for (const std::size_t start : starts) {
        if (start > 0) {
            candidates.push_back(start - 1);
        }
    }
    candidates.push_back(result.size() - 1);
    for (const std::size_t index : candidates) {
        SongAnalysis::Bar& bar = result[index];
        const bool cadence =
            std::any_of(bar.chords.begin(), bar.chords.end(), [](const SongAnalysis::ChordInfo& chord) {
                return chord.role == Role::two || chord.role == Role::five;
            });
        const bool restsOnTonic = !bar.chords.empty() && bar.chords.back().degree == 0;
        // Only a bar that ends on its local tonic with no two or five in it is no turnaround; a
        // bar without readable chords counts as one.
        bar.turnaround = !(restsOnTonic && !cadence);
    }
}

} // namespace

std::optional<std::pair<int, SongAnalysis::Quality>> SongAnalysis::classify(std::string_view symbol)
{
    if (isNoChordMark(symbol)) {
        return std::nullopt;
    }
    const std::size_t slash = symbol.find('/');
    std::string_view main = symbol;
    if (slash != std::string_view::npos) {
        // Only the part before the slash is read, so "C/E" is C major. "/E" is read as E, and a
        // lone "/" goes to the parser whole.
        main = slash > 0 ? symbol.substr(0, slash) : symbol.substr(1);
        main = main.empty() ? symbol : main;
    }
    const auto chord = Chord::parse(main);
    if (!chord) {
        return std::nullopt;
    }
    return std::pair{chord->root.pitchClass(), qualityOf(chord->symbol)};
}

SongAnalysis SongAnalysis::analyze(const std::vector<PlayedBar>& bars, std::optional<SongKey> givenKey)
{
    SongAnalysis analysis;
    std::vector<bool> stops(bars.size(), false);
    const std::vector<RawChord> chords = rawChords(bars, stops);
    const analysis::FitTable& fits = analysis::FitTable::shared();
    // The key is set before the early return, so a song without bars still carries the given key
    // or the default one.
    analysis.key = songKey(fits, chords, givenKey);
    if (bars.empty()) {
        return analysis;
    }
    const std::vector<Role> chordRoles = roles(chords);
    std::vector<std::size_t> starts;
    for (std::size_t index = 0; index < bars.size(); ++index) {
        if (index == 0 || bars[index].entersSection) {
            starts.push_back(index);
        }
    }
    analysis.form = formOf(bars, starts, analysis.key);
    analysis.bars.resize(bars.size());
    const std::vector<SongKey> keys = localKeys(fits, bars.size(), chords, analysis.key);
    for (std::size_t index = 0; index < bars.size(); ++index) {
        Bar& bar = analysis.bars[index];
        // The local key must be in place before the loop below measures degrees from its tonic.
        bar.key = keys[index];
        bar.stop = stops[index];
        bar.sectionStart = index == 0 || bars[index].entersSection;
    }
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const RawChord& raw = chords[c];
        Bar& bar = analysis.bars[raw.bar];
        // chordRoles runs parallel to chords, so both are read with the same index.
        bar.chords.push_back({raw.beat, raw.symbol, raw.root, raw.quality,
                              (raw.root - bar.key.tonic + 12) % 12, chordRoles[c]});
    }
    placePhrases(analysis.bars, starts, analysis.form);
    markTurnarounds(analysis.bars, starts);
    return analysis;
}

const SongAnalysis::Bar* SongAnalysis::bar(std::int64_t index) const
{
    if (bars.empty()) {
        return nullptr;
    }
    // Indexes past the end start over, as when the song repeats: with 12 bars, 13 gives bar 1. The
    // pointer leads into bars and lasts only as long as that vector is unchanged.
    return &bars[static_cast<std::size_t>(index) % bars.size()];
}

} // namespace qv
