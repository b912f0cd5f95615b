#pragma once

#include <QString>

#include <string>
#include <vector>

namespace qv {

// The words for a song whose values could not be used as written and were replaced: the
// text `key` names (an import's, or the library's when it read its folder) with the song's
// title and the values, as the song's chart text writes them.
QString replacedValuesText(const char* key, const std::string& title, const std::vector<std::string>& values);

// A list of lines as an alert or a notice shows it: a page of thousands of songs must not
// make it taller than the screen, nor one endless line, so the first lines, each cut to a
// readable length, then how many more there are.
QString shortList(const std::vector<QString>& lines);

} // namespace qv
