#pragma once

#include <QString>

namespace qv {

// How the library compares score titles: the search ignores case and accents,
// the title order ignores case and reads runs of digits as numbers ("Song 2"
// before "Song 10"), in the user's locale.
// [main thread]
namespace TitleCollation {

bool contains(const QString& title, const QString& query);
// Negative, zero or positive, as a comes before, with or after b.
int compare(const QString& a, const QString& b);

} // namespace TitleCollation
} // namespace qv
