#pragma once

#include "QuorvalenBacking/Chart/PlayedBar.h"
#include "QuorvalenBacking/Core/ArrangedBar.h"
#include "QuorvalenBacking/Core/ChordSegment.h"

#include <string>
#include <vector>

namespace qv::test {

/// A small arranged song: bars with their chords, the chord segments over them and the played
/// bars, at 480 ticks per beat.
struct BackingChart {
    static constexpr std::int64_t division = 480;

    std::vector<ArrangedBar> bars;
    std::vector<ChordSegment> segments;
    std::vector<PlayedBar> played;
    std::int64_t endTick = 0;

    static std::int64_t barTicks(const Meter& meter)
    {
        return meter.numerator * (4 * division / meter.denominator);
    }

    /// Appends a bar whose chords change on the given pulses; each chord's segment runs to the
    /// next chord or the bar's end, and an empty symbol continues the previous chord.
    void addBar(const std::vector<std::pair<std::int64_t, std::string>>& chords,
                Meter meter = Meter::fourFour)
    {
        ArrangedBar bar;
        bar.start = endTick;
        bar.meter = meter;
        const std::int64_t pulse = barTicks(meter) / meter.pulses;
        for (std::size_t i = 0; i < chords.size(); ++i) {
            const std::int64_t from = endTick + chords[i].first * pulse;
            const std::int64_t to =
                i + 1 < chords.size() ? endTick + chords[i + 1].first * pulse : endTick + barTicks(meter);
            bar.chords.push_back({chords[i].first, chords[i].second});
            segments.push_back({from, to, ChordTones::make(chords[i].second)});
        }
        PlayedBar played_;
        played_.meter = meter;
        played_.chords = bar.chords;
        played.push_back(played_);
        bars.push_back(bar);
        endTick += barTicks(meter);
    }
};

/// The fixture chart for the reference and musical checks: a verse, a louder chorus with a
/// turnaround, a soft tag, then a 3/4, a 6/8 and a 7/8 bar.
inline BackingChart fixtureBackingChart()
{
    BackingChart chart;
    const std::vector<std::string> verse{"Cmaj7", "Am7", "Dm7", "G7", "Em7", "A7b9", "Dm9", "G13"};
    for (const std::string& chord : verse) {
        chart.addBar({{0, chord}});
    }
    chart.addBar({{0, "F6"}, {2, "F#dim7"}});
    chart.addBar({{0, "C/G"}, {2, "A7#5"}});
    chart.addBar({{0, "Dm7b5"}, {2, "G7alt"}});
    chart.addBar({{0, "C5"}, {3, "Bb/D"}});
    chart.addBar({{0, "Fsus4"}});
    chart.addBar({{0, "Ebmaj7#11"}});
    chart.addBar({{0, "Abm6"}}, Meter{3, 4, 3, 1});
    chart.addBar({{0, "B7"}}, Meter{6, 8, 2, 1});
    chart.addBar({{0, "E"}, {4, "N.C."}}, Meter{7, 8, 7, 2});
    for (std::size_t bar = 0; bar < chart.played.size(); ++bar) {
        chart.played[bar].entersSection = bar == 0 || bar == 8 || bar == 12;
        chart.played[bar].energy = bar < 8    ? SectionEnergy::normal
                                   : bar < 12 ? SectionEnergy::full
                                              : SectionEnergy::soft;
    }
    return chart;
}

} // namespace qv::test
