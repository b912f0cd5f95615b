#include "KnobText.h"

#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/DesignText.h"

#include <fmt/format.h>

#include <cmath>

namespace qv {

namespace {

// The digits after the point that a pattern such as "{:+.1f} dB" asks for.
int decimalsOf(std::string_view pattern)
{
    const std::size_t point = pattern.find('.');
    if (point == std::string_view::npos) {
        return 0;
    }
    int decimals = 0;
    for (std::size_t i = point + 1; i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9'; ++i) {
        decimals = decimals * 10 + (pattern[i] - '0');
    }
    return decimals;
}

} // namespace

QString formatFloat(std::string_view pattern, float value)
{
    // {fmt} rounds a half to the even digit, so 12.5 % would read "12"; readings round halves
    // away from zero. A slight cut keeps its sign ("-0 dB"), as a level just below zero should.
    const float scale = std::pow(10.0f, static_cast<float>(decimalsOf(pattern)));
    const float rounded = std::round(value * scale) / scale;
    QString text = QString::fromStdString(fmt::format(fmt::runtime(pattern), rounded));
    // The pattern's own words hold no point ("{:.1f}:1", "{:.0f} ms"): a point is the number's.
    return text.replace(QLatin1Char('.'), DesignText::decimalMark());
}

QFont readingFont(double size, QFont::Weight weight)
{
    return BrandType::monospaced(size, weight);
}

} // namespace qv
