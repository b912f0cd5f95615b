#pragma once

#include <QColor>
#include <QString>

namespace qv {

// The inline formatting of help texts: **strong** (drawn in the strong colour as well
// as bold), *emphasis* or _emphasis_, and `code`. Line breaks and runs of spaces stay
// as written; a marker without its closing partner is shown as written.
namespace HelpRichText {

// Rich text for a label: escaped, with the formatting above as markup.
QString html(const QString& text, const QColor& strong);

} // namespace HelpRichText

} // namespace qv
