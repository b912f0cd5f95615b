#pragma once

#include <QuorvalenBacking/Chart/ChordChart.h>

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The chart text sheet's state: the text being typed, the chart's text as last loaded, and
// whether the last apply failed. The chart changes only when a text that reads is applied.
// [main thread]
class ChartTextEdit {
public:
    // Loads the chart's text.
    void load(const ChordChart& chart);
    const std::string& draft() const { return draft_; }
    const std::string& base() const { return base_; }
    bool invalid() const { return invalid_; }
    // Why the last apply failed, when it did.
    const std::optional<ChartValidationError>& error() const { return error_; }
    bool hasEdits() const { return draft_ != base_; }

    // Typing clears the warning.
    void setDraft(std::string text);
    // A chart changed elsewhere replaces the text only while it holds no edits.
    void chartChanged(const ChordChart& chart);
    // The chart the text gives, or none (and the warning) when it does not read; on success
    // the text is reloaded as the printer writes it.
    std::optional<ChordChart> apply(const ChordChart& chart);

private:
    std::string draft_;
    std::string base_;
    bool invalid_ = false;
    std::optional<ChartValidationError> error_;
};

// The chart with the bars the text gives: every other field (title, composer, style, key,
// tempo, meter) stays, and form entries whose section went are dropped. None when the text
// does not read as a valid chart, and then the broken rule goes to `error`. [any thread]
std::optional<ChordChart> chartWithText(const ChordChart& chart, std::string_view text,
                                        ChartValidationError* error = nullptr);

} // namespace qv
