#pragma once

#include <QString>

#include <vector>

namespace qv {

struct Scale;

// A text as the scale search compares it: decomposed, without its combining marks,
// case-folded, and without spaces or tabs at either end.
QString foldedForSearch(const QString& text);

// The library scales whose display name or category name contains the folded
// query, in library order, each once. A query of only spaces and tabs finds none.
std::vector<const Scale*> searchScales(const QString& query);

} // namespace qv
