#pragma once

#include <QColor>
#include <QString>

namespace qv {

// The inline formatting of help texts: **strong** (drawn in the strong colour as well
// as bold), *emphasis* or _emphasis_, and `code`. Line breaks and runs of spaces stay
// as written; a marker without its closing partner is shown as written.
namespace HelpRichText {

// The points running text adds between its lines: paragraphs breathe a little more than
// the other running texts; boxed and stepped texts keep the font's own spacing.
inline constexpr int lineSpacing = 3;
inline constexpr int paragraphLineSpacing = 4;

// Rich text for a label: escaped, with the formatting above as markup, and
// `extraLineSpacing` points added between its lines (none by default).
QString html(const QString& text, const QColor& strong, int extraLineSpacing = 0);

// The words a reader sees, without the formatting markers: what a screen reader speaks.
QString plainText(const QString& text);

} // namespace HelpRichText

} // namespace qv
