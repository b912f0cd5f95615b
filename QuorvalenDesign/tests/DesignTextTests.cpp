/*
 * Checks how DesignText turns keys into shown texts through a lookup function installed at run
 * time. The first tests install small lookups and read back plain, numbered and two-part texts.
 * The last one reads the controls' sources, collects the keys they pass to DesignText and compares
 * them with the English table on disk, so it needs the source tree under QV_SOURCE_DIR.
 */
#include "QuorvalenDesign/DesignText.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace qv {
namespace {

class DesignTextTest : public ::testing::Test {
protected:
    // The lookup is static and outlives a test, so an empty one goes back in; otherwise later
    // tests would read this test's texts.
    void TearDown() override { DesignText::setLookup({}); }
};

TEST_F(DesignTextTest, ShowsTheKeyWithoutTextAndFillsTheWholeNumber)
{
    EXPECT_EQ(DesignText::text("a11y.knob.hint"), "a11y.knob.hint");
    DesignText::setLookup([](std::string_view key) {
        return key == "a11y.knob.value.db" ? std::string("%lld decibels") : std::string();
    });
    EXPECT_EQ(DesignText::format("a11y.knob.value.db", -12), "-12 decibels");
    // A key the lookup has no text for shows the key itself.
    EXPECT_EQ(DesignText::text("FINE"), "FINE");
    // Without a text there is no placeholder, so the number 50 does not appear at all.
    EXPECT_EQ(DesignText::format("a11y.knob.value.percent", 50), "a11y.knob.value.percent");
}

TEST_F(DesignTextTest, FillsTwoTextsInTheLanguagesOrder)
{
    EXPECT_EQ(DesignText::fill("%@ : %@", "Kit", "Rock"), "Kit : Rock");
    // The English pattern itself is the key; the numbered placeholders let a translation swap the
    // two texts.
    DesignText::setLookup(
        [](std::string_view key) { return key == "%@ : %@" ? std::string("%2$@ (%1$@)") : std::string(); });
    EXPECT_EQ(DesignText::fill("%@ : %@", "Kit", "Rock"), "Rock (Kit)");
    // A filled text that itself holds the placeholder stays as given.
    EXPECT_EQ(DesignText::fill("%@ : %@", "%2$@", "x"), "x (%2$@)");
}

// Every key the controls look up themselves has an English text in the
// application's table, and every format key takes its one whole number.
TEST_F(DesignTextTest, EveryKeyTheControlsLookUpHasAnEnglishText)
{
    QFile table(QStringLiteral(QV_SOURCE_DIR "/Quorvalen/resources/l10n/en.json"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const QJsonObject english = QJsonDocument::fromJson(table.readAll()).object();
    ASSERT_FALSE(english.isEmpty());

    // Group 1 is the function, group 2 its arguments up to a closing parenthesis followed by a
    // semicolon or comma. No match runs past a semicolon.
    const QRegularExpression call(QStringLiteral(R"re(DesignText::(text|format|fill)\(([^;]*?)\)[;,)])re"));
    const QRegularExpression literal(QStringLiteral(R"re("([^"]+)")re"));
    std::set<std::string> missing;
    int keys = 0;
    QDirIterator files(QStringLiteral(QV_SOURCE_DIR "/QuorvalenDesign/src"), {QStringLiteral("*.cpp")},
                       QDir::Files);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString source = QString::fromUtf8(file.readAll());
        for (const auto& match : call.globalMatch(source)) {
            // A call that picks between two literals contributes both as keys.
            for (const auto& key : literal.globalMatch(match.captured(2))) {
                ++keys;
                // A key absent from the table gives an empty string here, the same as an empty
                // text.
                const QString text = english.value(key.captured(1)).toString();
                const bool isFormat = match.captured(1) == "format";
                const bool isPattern = match.captured(1) == "fill";
                if (text.isEmpty() || (isFormat && !text.contains("%lld"))
                    || (isPattern && !text.contains("@"))) {
                    missing.insert(key.captured(1).toStdString() + " (" + files.fileName().toStdString()
                                   + ")");
                }
            }
        }
    }
    // Without this floor, a pattern or folder that matches nothing would let the test pass with no
    // key checked.
    EXPECT_GE(keys, 10) << "the scan no longer finds the lookups";
    std::string list;
    for (const auto& key : missing) {
        list += "\n  " + key;
    }
    EXPECT_TRUE(missing.empty()) << "keys without an English text:" << list;
}

} // namespace
} // namespace qv
