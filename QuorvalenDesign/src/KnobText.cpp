#include "KnobText.h"

#include <QFontDatabase>

#include <fmt/format.h>

#include <cmath>

namespace qv {

QString formatFloat(std::string_view pattern, float value)
{
    return QString::fromStdString(fmt::format(fmt::runtime(pattern), value));
}

QFont readingFont(double size, QFont::Weight weight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setWeight(weight);
    return font;
}

} // namespace qv
