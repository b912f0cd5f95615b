/*
 * Fetches interface texts by key through an installable lookup function and fills numbers or
 * strings into their placeholders. The lookup and the decimal mark live in function-local statics
 * shared by all callers, so a new one affects texts fetched afterwards, not strings already
 * returned.
 */
#include "QuorvalenDesign/DesignText.h"

#include <QStringView>

#include <utility>

namespace qv::DesignText {

namespace {

Lookup& installed()
{
    static Lookup lookup;
    return lookup;
}

QString& installedMark()
{
    static QString mark = QStringLiteral(".");
    return mark;
}

} // namespace

void setLookup(Lookup lookup)
{
    installed() = std::move(lookup);
}

QString text(std::string_view key)
{
    const Lookup& lookup = installed();
    const std::string found = lookup ? lookup(key) : std::string();
    // An empty answer counts as missing and gives back the key itself, so a caller can detect a
    // missing text by comparing the result with its key.
    return QString::fromStdString(found.empty() ? std::string(key) : found);
}

QString format(std::string_view key, long long number)
{
    QString pattern = text(key);
    const QString value = QString::number(number);
    for (const char* placeholder : {"%lld", "%d", "%@"}) {
        // Stops after the first placeholder kind that is found, and replaces one occurrence of it.
        const qsizetype at = pattern.indexOf(QLatin1String(placeholder));
        if (at >= 0) {
            return pattern.replace(at, static_cast<qsizetype>(std::char_traits<char>::length(placeholder)),
                                   value);
        }
    }
    return pattern;
}

void setDecimalMark(QString mark)
{
    installedMark() = mark.isEmpty() ? QStringLiteral(".") : std::move(mark);
}

QString decimalMark()
{
    return installedMark();
}

QString fill(std::string_view key, const QString& first, const QString& second)
{
    // One pass over the pattern, so that a placeholder inside a filled text stays as it is.
    const QString pattern = text(key);
    const QStringView view(pattern);
    QString filled;
    int plain = 0;
    for (qsizetype at = 0; at < view.size();) {
        if (view.mid(at, 4) == u"%1$@" || view.mid(at, 4) == u"%2$@") {
            filled += view[at + 1] == u'1' ? first : second;
            at += 4;
        } else if (view.mid(at, 2) == u"%@") {
            // The first bare placeholder takes `first`, later ones take `second`; numbered
            // placeholders do not advance this count.
            filled += plain++ == 0 ? first : second;
            at += 2;
        } else {
            filled += view[at++];
        }
    }
    return filled;
}

} // namespace qv::DesignText
