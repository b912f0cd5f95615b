#include "BackingEditor/ChartTextEdit.h"

#include "QuorvalenBacking/Editing/ChartSectionEdits.h"

#include <QuorvalenBacking/Chart/ChartText.h>

namespace qv {

std::optional<ChordChart> chartWithText(const ChordChart& chart, std::string_view text,
                                        ChartValidationError* error)
{
    const ParsedChart parsed = parseChartText(text, chart.title, chart.meter);
    const auto* read = std::get_if<ChordChart>(&parsed);
    if (read == nullptr) {
        if (error != nullptr)
            *error = std::get<ChartTextError>(parsed).invalid;
        return std::nullopt;
    }
    ChordChart result = chart;
    result.bars = read->bars;
    chartedit::pruneForm(result);
    if (auto broken = result.validate()) {
        if (error != nullptr)
            *error = std::move(*broken);
        return std::nullopt;
    }
    return result;
}

void ChartTextEdit::load(const ChordChart& chart)
{
    base_ = chartText(chart);
    draft_ = base_;
}

void ChartTextEdit::setDraft(std::string text)
{
    draft_ = std::move(text);
    invalid_ = false;
    error_.reset();
}

void ChartTextEdit::chartChanged(const ChordChart& chart)
{
    if (!hasEdits())
        load(chart);
}

std::optional<ChordChart> ChartTextEdit::apply(const ChordChart& chart)
{
    ChartValidationError error;
    auto result = chartWithText(chart, draft_, &error);
    invalid_ = !result;
    error_ = result ? std::nullopt : std::optional(std::move(error));
    if (result)
        load(*result);
    return result;
}

} // namespace qv
