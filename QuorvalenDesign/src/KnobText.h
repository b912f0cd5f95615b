#pragma once

#include <QFont>
#include <QString>

#include <string_view>

namespace qv {

// A number formatted with a {fmt} pattern, whatever the user's locale, with the decimal mark
// of the application's language (DesignText::decimalMark).
QString formatFloat(std::string_view pattern, float value);

// The monospaced font of readings: heavy for knobs, bold for the tempo field.
QFont readingFont(double size, QFont::Weight weight = QFont::Black);

} // namespace qv
