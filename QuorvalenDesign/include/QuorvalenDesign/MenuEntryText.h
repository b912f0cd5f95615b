#pragma once

#include <QString>

namespace qv {

// A text to show as it stands in a menu entry (a name the user gave, say): Qt takes an ampersand
// in an entry's text as the mark of its shortcut letter, and hides it, so each one is doubled.
inline QString menuEntryText(QString shown)
{
    return shown.replace(u'&', QStringLiteral("&&"));
}

} // namespace qv
