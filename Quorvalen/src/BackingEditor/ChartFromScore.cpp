#include "BackingEditor/ChartFromScore.h"

#include "BackingEditor/ChartBarEdits.h"

#include "Shell/Localization/Localizer.h"

#include <QuorvalenBacking/Chart/ChartUnfolding.h>

#include <algorithm>

namespace qv {

static_assert(ScoreChart::maximumBars == playedBarLimit, "a chart from a score is never longer than the backing plays");

std::optional<ScoreChart> chartFromScore(const ScoreContent& score)
{
    const auto& entries = score.grid.entries();
    if (entries.empty())
        return std::nullopt;
    const auto& signature = score.tempo.signature();
    const auto unit = denominator(signature.unit());
    if (!unit)
        return std::nullopt;
    const std::int64_t beats = signature.beats();
    const auto meter = Meter::parse(Meter::fractionText(beats, *unit));
    if (!meter)
        return std::nullopt;
    const std::int64_t pulses = meter->pulses;

    ScoreChart result;
    const std::int64_t measures = std::max<std::int64_t>(entries.back().measure(), 1);
    ChordChart& chart = result.chart;
    chart.bars.assign(static_cast<std::size_t>(std::min(measures, ScoreChart::maximumBars)), chartedit::blankBar());
    for (const auto& entry : entries) {
        const std::int64_t bar = entry.measure() - 1;
        if (bar >= ScoreChart::maximumBars) {
            ++result.droppedChords;
            continue;
        }
        std::int64_t beat = entry.beat() - 1;
        if (beats > 0)
            beat = beat * pulses / beats;
        chartedit::setChord(chart, entry.symbol(), bar, std::min(beat, pulses - 1));
    }
    const double tempo = score.tempo.bpm() / (lengthInQuarters(signature.unit()) * static_cast<double>(beats) / static_cast<double>(pulses));
    const auto made = ChordChart::make(score.title, std::nullopt, std::nullopt, std::nullopt, tempo, *meter,
                                       std::move(chart.bars), std::nullopt);
    const auto* valid = std::get_if<ChordChart>(&made);
    if (valid == nullptr)
        return std::nullopt;
    result.chart = *valid;
    return result;
}

std::string scoreChartNotice(const ScoreChart& made)
{
    if (made.droppedChords == 0)
        return {};
    return localizedFormat("backing.fromScore.cut", {ScoreChart::maximumBars, made.droppedChords}).toStdString();
}

} // namespace qv
