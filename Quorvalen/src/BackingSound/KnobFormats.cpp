/*
 * Converts between knob positions, normally 0 to 1, and the values they stand for, and writes
 * those values as text. Levels map position 0.5 to 0 dB with 12 dB either way, and position 0 is
 * kept apart as muted. Level text and stored levels share the same rounding, so the knob shows the
 * number it writes.
 */
#include "BackingSound/KnobFormats.h"

#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qv::KnobFormats {

namespace {

constexpr double levelSpan = 24;
// The position of the quietest unmuted level: shows "−12 dB", writes −12 dB back.
constexpr float quietestPosition = 1e-4F;
// Bounds values before the cast to a 64-bit integer, which would be undefined for an infinite or
// larger double.
constexpr double largestShown = 1e15;

// Whole number of a value, halves away from zero, kept printable.
std::int64_t whole(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<std::int64_t>(std::round(std::clamp(value, -largestShown, largestShown)));
}

QString signedWhole(double value)
{
    // The sign is taken after rounding: −0.4 gives +0, while −0.5 gives -1.
    const std::int64_t rounded = whole(value);
    return QString::fromStdString(rounded < 0 ? fmt::format("-{}", -rounded) : fmt::format("+{}", rounded));
}

bool mutedPosition(float position)
{
    // Written as a negation so that NaN counts as muted too.
    return !(position > 0);
}

float positionOfLevel(double db, double mutedAt)
{
    if (std::isnan(db) || db <= mutedAt)
        return 0;
    // At −12 dB the sum is 0, which would read as muted, so it is raised to 0.0001; that position
    // gives −11.9976, which rounds back to −12.
    return std::max(static_cast<float>(db / levelSpan + 0.5), quietestPosition);
}

} // namespace

QString decibelText(float position)
{
    if (mutedPosition(position))
        return QStringLiteral("\u2212\u221E dB");
    return signedWhole((position - 0.5) * levelSpan) + QStringLiteral(" dB");
}

QString decibelSpokenValue(float position)
{
    if (mutedPosition(position))
        return localized("backing.sound.a11y.muted");
    return localizedFormat("a11y.knob.value.db", {whole((position - 0.5) * levelSpan)});
}

QString signedPercentText(float position)
{
    return signedWhole((position - 0.5) * 200);
}

QString percentText(float x)
{
    return QString::fromStdString(fmt::format("{} %", whole(static_cast<double>(x) * 100)));
}

QString pitchText(float position)
{
    // Rounds to tenths before the sign is chosen: position 0.55 gives 6 tenths, shown as +0.6.
    const double tenths = static_cast<double>(whole((position * 12.0 - 6.0) * 10));
    return (tenths < 0 ? QStringLiteral("-") : QStringLiteral("+")) + decimalText(std::abs(tenths) / 10, 1);
}

QString spreadText(float position)
{
    const double factor = std::isfinite(position) ? spread(position) : 1.0;
    return QStringLiteral("\u00D7") + decimalText(factor, 1);
}

float levelPosition(double trimDB)
{
    return positionOfLevel(trimDB, mutedTrimDB);
}

double levelTrim(float position)
{
    if (mutedPosition(position))
        return mutedTrimDB;
    return static_cast<double>(whole((position - 0.5) * levelSpan));
}

float percussionLevelPosition(double levelDB)
{
    return positionOfLevel(levelDB, mutedPercussionDB);
}

double percussionLevel(float position)
{
    if (mutedPosition(position))
        return mutedPercussionDB;
    return static_cast<double>(whole((position - 0.5) * levelSpan));
}

float fieldPosition(double value, double low, double high)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<float>((value - low) / (high - low));
}

double fieldValue(float position, double low, double high)
{
    // Moves in hundredths of the range: between 0 and 2, position 0.333 becomes 33 hundredths and
    // gives 0.66.
    return low + (high - low) * static_cast<double>(whole(static_cast<double>(position) * 100)) / 100;
}

double drumsSend(float position)
{
    return static_cast<double>(whole(static_cast<double>(position) * 50));
}

double brassAmount(float position)
{
    // Moves in twentieths: 0.33 gives 6.6, rounded to 7, so 0.35.
    return static_cast<double>(whole(static_cast<double>(position) * 20)) / 20;
}

float spreadPosition(double spreadFactor)
{
    // A spread read from a file may be anything; the knob only knows 0.5 … 2.
    const double inRange = std::isfinite(spreadFactor) ? std::clamp(spreadFactor, 0.5, 2.0) : 1.0;
    return static_cast<float>((std::log2(inRange) + 1) * 0.5);
}

double spread(float position)
{
    // Inverse of spreadPosition: 0, 0.5 and 1 give 0.5, 1 and 2.
    return std::exp2(2.0 * std::clamp(static_cast<double>(position), 0.0, 1.0) - 1.0);
}

} // namespace qv::KnobFormats
