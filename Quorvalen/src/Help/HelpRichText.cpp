/*
 * A single left-to-right scan, inlineHtml, turns the inline marks of a help text into HTML and
 * escapes the rest. Both public functions start from that scan, so a label and the spoken words
 * agree on what counts as a mark. For a label, line breaks, kept spaces and optional line spacing
 * are added to the result; for speech, Qt parses the same markup and just its text is kept.
 */
#include "Help/HelpRichText.h"

#include <QTextDocumentFragment>

#include <array>

namespace qv::HelpRichText {

namespace {

struct InlineMarker {
    QString token;
    QString open;
    QString close;
};

// The position of the closing `token` after `from` on a non-empty span, or -1.
qsizetype closingMarker(const QString& text, const QString& token, qsizetype from)
{
    const qsizetype end = text.indexOf(token, from);
    // A partner found right at `from` would enclose nothing: in "****" the search from 2 finds 2,
    // so the asterisks are shown as written.
    return end > from ? end : -1;
}

QString inlineHtml(const QString& text, const QColor& strong)
{
    const std::array<InlineMarker, 4> markers{{
        {QStringLiteral("**"),
         QStringLiteral("<b><span style=\"color:%1\">").arg(strong.name(QColor::HexArgb)),
         QStringLiteral("</span></b>")},
        {QStringLiteral("`"), QStringLiteral("<code>"), QStringLiteral("</code>")},
        {QStringLiteral("*"), QStringLiteral("<i>"), QStringLiteral("</i>")},
        {QStringLiteral("_"), QStringLiteral("<i>"), QStringLiteral("</i>")},
    }};
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        bool matched = false;
        for (const InlineMarker& marker : markers) {
            if (!text.mid(i).startsWith(marker.token))
                continue;
            // As in Markdown, an underscore inside a word (XDG_DATA_HOME) is a letter.
            if (marker.token == QLatin1String("_") && i > 0 && text[i - 1].isLetterOrNumber())
                continue;
            const qsizetype start = i + marker.token.size();
            const qsizetype end = closingMarker(text, marker.token, start);
            if (end < 0)
                continue;
            const QString inner = text.mid(start, end - start);
            // Code is escaped but not scanned again, so asterisks inside it stay visible. The
            // other spans recurse: "**a *b* c**" gives italics inside bold.
            out += marker.open
                   + (marker.token == QLatin1String("`") ? inner.toHtmlEscaped() : inlineHtml(inner, strong))
                   + marker.close;
            i = end + marker.token.size();
            matched = true;
            break;
        }
        if (matched)
            continue;
        // A marker that found no partner ends up here too, as an ordinary character.
        out += QString(text[i]).toHtmlEscaped();
        ++i;
    }
    return out;
}

} // namespace

QString html(const QString& text, const QColor& strong, int extraLineSpacing)
{
    QString out = inlineHtml(text, strong);
    // This has to follow the scan, which would escape the angle brackets of the tag and show it as
    // text.
    out.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    out = QStringLiteral("<span style=\"white-space:pre-wrap\">") + out + QStringLiteral("</span>");
    if (extraLineSpacing <= 0)
        return out;
    // Line spacing is a block property: a line distance adds the points between lines
    // without changing where the first line stands.
    return QStringLiteral("<div style=\"-qt-line-height-type:line-distance; line-height:%1px\">")
               .arg(extraLineSpacing)
           + out + QStringLiteral("</div>");
}

QString plainText(const QString& text)
{
    return QTextDocumentFragment::fromHtml(inlineHtml(text, QColor())).toPlainText();
}

} // namespace qv::HelpRichText
