#pragma once

#include <QStaticText>

class QFont;
class QString;

namespace qv {

/// A text laid out once for a font, with the measures it is placed by.
struct PreparedText {
    QStaticText glyphs;
    double advance = 0;
    double ascent = 0;
    double descent = 0;
};

/// The staff and the tablature draw the same few labels (fret numbers, accidentals,
/// letters) hundreds of times a page, and shaping a text again costs several times
/// drawing it; prepared texts are kept per font and text on the application's thread.
/// They hold the application's font engines, so the cache is emptied when the
/// application goes.
namespace PreparedTexts {

/// `text` prepared for `font`; null when called off the application's thread or without
/// an application (the caller then lays the text out itself).
const PreparedText* find(const QString& text, const QFont& font);

} // namespace PreparedTexts

} // namespace qv
