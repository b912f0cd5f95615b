/*
 * Holds the text and number rules of the tempo field, apart from its widgets. Typed text is
 * trimmed, parsed, rounded and clamped, then formatted again, so the field shows the value that
 * was accepted.
 */
#include "QuorvalenDesign/TempoField.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qv::TempoFieldRules {

namespace {

bool isTrimmed(QChar ch)
{
    return ch == u'\t' || ch.category() == QChar::Separator_Space;
}

} // namespace

QString displayText(double bpm)
{
    if (!std::isfinite(bpm)) {
        return {};
    }
    // Formatted as a double so that no tempo overflows an integer; adding zero
    // turns a rounded -0 into 0.
    return QString::fromStdString(fmt::format("{:.0f}", std::round(bpm) + 0.0));
}

std::optional<double> parse(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmed(text[start])) {
        ++start;
    }
    while (end > start && isTrimmed(text[end - 1])) {
        --end;
    }
    const std::string number = text.mid(start, end - start).toStdString();
    const char* first = number.data();
    const char* last = first + number.size();
    // std::from_chars refuses a leading plus, so one is skipped: "+120" reads as 120. In "+-5" it
    // stays and the parse fails.
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-' && first[1] != '+') {
        ++first;
    }
    double value = 0;
    const auto [stop, error] = std::from_chars(first, last, value, std::chars_format::general);
    // The number must use up the whole text: "1e2" gives 100, but "120x" gives nothing.
    if (first == last || error != std::errc() || stop != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

double clamped(double bpm, TempoRange range)
{
    return std::min(std::max(std::round(bpm), range.lower), range.upper);
}

Commit commit(const QString& text, double bpm, TempoRange range)
{
    if (const auto parsed = parse(text)) {
        const double value = clamped(*parsed, range);
        return {value, displayText(value)};
    }
    return {std::nullopt, displayText(bpm)};
}

// Rounds before adding, so 120.4 stepped by 1 gives 121, not 121.4.
double stepped(double bpm, double delta, TempoRange range)
{
    return std::min(std::max(std::round(bpm) + delta, range.lower), range.upper);
}

} // namespace qv::TempoFieldRules
