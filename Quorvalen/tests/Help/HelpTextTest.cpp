/*
 * Checks the lookups and texts that the help is built on: the list of sections, the conversion of
 * inline markers to HTML, and the quick-help topics. The topics are not listed here but collected
 * by scanning the application's sources for string literals, then looked up in both language
 * tables. That test therefore needs the source tree on disk when it runs.
 */
#include "Help/HelpRichText.h"
#include "Help/HelpSections.h"
#include "Shell/Localization/Localizer.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

namespace qv {
namespace {

// Checks the names in both directions, so a raw value always leads back to its own section.
TEST(HelpSectionsTest, TenSectionsInSidebarOrderNamedByTheirCase)
{
    const std::vector<std::string> expected{"gettingStarted", "scales", "tuner",   "amp",
                                            "partitions",     "signs",  "backing", "metronome",
                                            "shortcuts",      "legal"};
    ASSERT_EQ(allHelpSections.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rawValue(allHelpSections[i]), expected[i]);
        EXPECT_EQ(helpSectionFromRaw(expected[i]), allHelpSections[i]);
    }
    EXPECT_EQ(titleKey(HelpSection::gettingStarted), "help.section.start");
    EXPECT_EQ(icon(HelpSection::shortcuts), "keyboard");
    // Names must match exactly: a capital, a title key or a trailing space gives no section
    // instead of a near match.
    for (const char* unknown : {"", "Amp", "start", "help.section.amp", "legal "})
        EXPECT_EQ(helpSectionFromRaw(unknown), std::nullopt) << unknown;
}

TEST(HelpRichTextTest, InlineMarkersBecomeMarkupAndTheRestStaysAsWritten)
{
    // Written in the markup with its alpha first, so an opaque 11 22 33 becomes #ff112233.
    const QColor strong(0x11, 0x22, 0x33);
    const QString bold = QStringLiteral("<b><span style=\"color:#ff112233\">");
    struct Case {
        QString text;
        QString inner;
    };
    // Markers count only in pairs and around words, so a lone star or the underscores of
    // snake_case_name stay as typed. Inside backquotes nothing is converted, and HTML characters
    // are escaped.
    const std::vector<Case> cases{
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QStringLiteral("a **b** c"), QStringLiteral("a ") + bold + QStringLiteral("b</span></b> c")},
        {QStringLiteral("*it* and _it_"), QStringLiteral("<i>it</i> and <i>it</i>")},
        {QStringLiteral("`a*b*`"), QStringLiteral("<code>a*b*</code>")},
        {QStringLiteral("**never closed"), QStringLiteral("**never closed")},
        {QStringLiteral("lone * star"), QStringLiteral("lone * star")},
        {QStringLiteral("XDG_DATA_HOME and snake_case_name"),
         QStringLiteral("XDG_DATA_HOME and snake_case_name")},
        {QStringLiteral("line\nbreak"), QStringLiteral("line<br>break")},
        {QStringLiteral("two  spaces"), QStringLiteral("two  spaces")},
        {QStringLiteral("<b>&"), QStringLiteral("&lt;b&gt;&amp;")},
        {QStringLiteral("**bold _and it_**"), bold + QStringLiteral("bold <i>and it</i></span></b>")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpRichText::html(c.text, strong), QStringLiteral("<span style=\"white-space:pre-wrap\">")
                                                          + c.inner + QStringLiteral("</span>"))
            << c.text.toStdString();
}

// The quick-help topics the views report, as written in their sources.
std::set<std::string> reportedTopics()
{
    std::set<std::string> topics;
    const QString sources = QStringLiteral(QV_SOURCE_DIR "/Quorvalen/src");
    // The quotes are part of the match, so only whole literals count, with at least two parts
    // after "guide": "guide.amp.head" is taken, "guide.howto" is not.
    const QRegularExpression literal(QStringLiteral("\"(guide\\.[A-Za-z0-9_]+(\\.[A-Za-z0-9_]+)+)\""));
    QDirIterator files(sources, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // The help pages name key prefixes and their own texts, not topics.
        if (path.contains(QStringLiteral("/src/Help/")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto& match : literal.globalMatch(text))
            topics.insert(match.captured(1).toStdString());
    }
    // A set, so a topic named in several sources is looked up once.
    return topics;
}

TEST(QuickHelpTextsTest, EveryReportedTopicHasATitleAndAnExplanationInEnglishAndFrench)
{
    const std::set<std::string> topics = reportedTopics();
    // A wrong source path gives an empty set, which would otherwise pass with nothing checked.
    ASSERT_GT(topics.size(), 50u) << "the sources were not found";
    for (const char* language : {"en", "fr"}) {
        const Localizer::Table table = Localizer::readTable(QStringLiteral(":/l10n/%1.json").arg(language));
        for (const std::string& topic : topics)
            for (const char* suffix : {".cmd", ".fx"})
                EXPECT_TRUE(table.contains(topic + suffix)) << language << ": " << topic << suffix;
    }
}

} // namespace
} // namespace qv
