#include "QuorvalenDesign/DesignText.h"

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
    return QString::fromStdString(found.empty() ? std::string(key) : found);
}

QString format(std::string_view key, long long number)
{
    QString pattern = text(key);
    const QString value = QString::number(number);
    for (const char* placeholder : {"%lld", "%d", "%@"}) {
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

} // namespace qv::DesignText
