#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace qv {

// How the backing screens show a section: its colour token and its name.
// [main thread]
namespace SectionLook {

// The colour of a section's token in the widget's scheme, at `opacity`.
QColor color(const std::optional<std::string>& label, const QWidget* widget, double opacity = 1);
// "backing.section." + the base name when translated, with the name's number after it
// ("Verse 2"), else the name as written; the text of "backing.section.none" without one.
QString name(const std::optional<std::string>& label);

} // namespace SectionLook

} // namespace qv
