#pragma once

#include <QFont>
#include <QString>

#include <string_view>

namespace qv {

// A number formatted with a {fmt} pattern, whatever the user's locale.
QString formatFloat(std::string_view pattern, float value);

// The heavy monospaced font of knob readings.
QFont readingFont(double size);

} // namespace qv
