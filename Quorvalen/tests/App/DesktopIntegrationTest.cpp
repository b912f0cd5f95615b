/*
 * Holds the Linux desktop files against each other and against the document format the application
 * writes. The first test reads the desktop entry, then the MIME description, and compares the
 * type, the file pattern and the magic bytes, the last with a freshly encoded document. The second
 * reads the entry again as plain text to check its categories. Both read from the source tree, so
 * they test the files as kept there, not as installed.
 */
#include "QuorvalenModels/Storage/QuorvalenFileCodec.h"

#include <QFile>
#include <QSettings>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Ends in a slash, as the file names are appended directly.
const QString linuxFolder = QStringLiteral(QV_SOURCE_DIR "/Quorvalen/resources/linux/");

// The desktop entry claims the document type that the shared-mime-info file
// declares for "*.quorvalen", and takes the files it is given.
TEST(DesktopIntegrationTest, DesktopEntryAndMimeTypeAgree)
{
    QSettings entry(linuxFolder + QStringLiteral("com.quorvalen.Quorvalen.desktop"), QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    EXPECT_EQ(entry.value(QStringLiteral("Type")).toString(), QStringLiteral("Application"));
    EXPECT_TRUE(entry.value(QStringLiteral("Exec")).toString().endsWith(QStringLiteral(" %F")));
    EXPECT_EQ(entry.value(QStringLiteral("Icon")).toString(), QStringLiteral("com.quorvalen.Quorvalen"));
    // Takes the first entry of the semicolon-separated list: "a/b;c/d;" gives "a/b". Further types
    // are not compared.
    const QString claimed =
        entry.value(QStringLiteral("MimeType")).toString().section(QLatin1Char(';'), 0, 0);

    QFile mime(linuxFolder + QStringLiteral("com.quorvalen.Quorvalen.xml"));
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&mime);
    QString declared, glob, parent, magicValue;
    // Stays -1 when no match element is found, which fails the check for offset 0 below.
    int magicOffset = -1;
    // atEnd() also turns true on a parse error, so broken XML ends the loop and is reported by the
    // hasError() check. When an element occurs more than once, the last one read counts.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attribute = [&xml](const char* name) {
            return xml.attributes().value(QLatin1String(name)).toString();
        };
        if (xml.name() == QLatin1String("mime-type"))
            declared = attribute("type");
        else if (xml.name() == QLatin1String("glob"))
            glob = attribute("pattern");
        else if (xml.name() == QLatin1String("sub-class-of"))
            parent = attribute("type");
        else if (xml.name() == QLatin1String("match")) {
            EXPECT_EQ(attribute("type"), QStringLiteral("string"));
            magicOffset = attribute("offset").toInt();
            magicValue = attribute("value");
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(declared, claimed);
    EXPECT_EQ(glob, QStringLiteral("*.quorvalen"));
    // Documents are a binary frame: no text type may claim them.
    EXPECT_EQ(parent, QString());

    // The magic rule matches the header every written document starts with.
    const std::vector<std::uint8_t> payload{'{', '}'};
    const Bytes document = QuorvalenFileCodec::encode(payload);
    ASSERT_EQ(magicOffset, 0);
    // Must be fatal: the comparison below reads magicValue.size() bytes from the document and
    // would run past the end of a shorter one.
    ASSERT_GE(document.size(), static_cast<std::size_t>(magicValue.size()));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(document.data()), magicValue.size()),
              magicValue.toLatin1());
}

// Desktops file an application under one main category (Audio comes with AudioVideo,
// which it requires).
TEST(DesktopIntegrationTest, DesktopEntryNamesOneMainCategory)
{
    QFile entry(linuxFolder + QStringLiteral("com.quorvalen.Quorvalen.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    QString categories;
    for (const QString& line : QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Categories=")))
            categories = line.mid(11);
    const QStringList mainCategories = {"Development", "Education", "Game",     "Graphics", "Network",
                                        "Office",      "Science",   "Settings", "System",   "Utility"};
    // Collects the names instead of a flag, so a failure says which categories are too many.
    QStringList found;
    for (const QString& category : categories.split(QLatin1Char(';')))
        if (mainCategories.contains(category))
            found << category;
    EXPECT_EQ(found, QStringList()) << found.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(categories.startsWith(QStringLiteral("AudioVideo;Audio;"))) << categories.toStdString();
}

} // namespace
} // namespace qv
