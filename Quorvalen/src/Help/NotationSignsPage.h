#pragma once

#include <QColor>
#include <QWidget>

namespace qv {

// The help page of the score signs: tables of drawn samples (in `ink`), their names
// and what they mean, family by family as the score editor offers them.
// [main thread]
namespace NotationSignsPage {

QWidget* make(QWidget* parent = nullptr, QColor ink = Qt::black);

// "1 beat", "0.5 beats": a duration's length in quarter-note beats in the plural form
// the language asks for.
QString beatText(double beats);

} // namespace NotationSignsPage

} // namespace qv
