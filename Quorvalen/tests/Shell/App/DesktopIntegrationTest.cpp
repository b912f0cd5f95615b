/*
 * Reads the desktop entry and the MIME description from the source tree and checks that both name
 * the same document type. The entry is parsed as an INI file and the description as an XML stream.
 */
#include <QFile>
#include <QSettings>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace qv {
namespace {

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
    // The entry's value is a list with semicolons: "a/b;c/d;" gives "a/b", and only this first
    // type is compared.
    const QString claimed =
        entry.value(QStringLiteral("MimeType")).toString().section(QLatin1Char(';'), 0, 0);

    QFile mime(linuxFolder + QStringLiteral("com.quorvalen.Quorvalen.xml"));
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&mime);
    // With several elements of one name, the last one read wins.
    QString declared, glob;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("mime-type"))
            declared = xml.attributes().value(QLatin1String("type")).toString();
        else if (xml.name() == QLatin1String("glob"))
            glob = xml.attributes().value(QLatin1String("pattern")).toString();
    }
    // The loop also ends on a parse error, so this check has to come before the values are
    // trusted.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(declared, claimed);
    EXPECT_EQ(glob, QStringLiteral("*.quorvalen"));
}

} // namespace
} // namespace qv
