#pragma once

#include <QString>

class QMenu;
class QMenuBar;

namespace qv {

// Keyboard mnemonics for menus, chosen from the texts in whatever language they
// are: each title or item gets its first letter or digit that no earlier entry
// of the same bar or menu took. An entry whose letters are all taken gets none.
// Ampersands in the texts stay plain characters.
// [main thread]
namespace Mnemonics {

// The text with a marker before its first letter not in `taken`, which then
// holds that letter too (lower case).
QString marked(const QString& text, QString& taken);

// Gives every title of the bar, or every item of the menu, a mnemonic. A menu can
// be marked again after some of its texts were replaced: each entry is marked
// from the text it was given.
void assign(QMenuBar& bar);
void assign(QMenu& menu);

} // namespace Mnemonics

} // namespace qv
