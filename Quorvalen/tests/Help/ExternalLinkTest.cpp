#include "Shell/Help/ExternalLink.h"

#include "Shell/Localization/Localizer.h"
#include "TestSupport/QtTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace qv {
namespace {

// Without a browser the address is shown, selectable, with a button that copies it,
// instead of a line on the terminal that the user never sees.
TEST(ExternalLinkTest, WithoutABrowserTheAddressIsShownToCopy)
{
    QWidget window;
    const QUrl url(QStringLiteral("https://quorvalen.app/contact.html?sujet=support"));
    std::vector<QUrl> asked;
    QMessageBox* box = ExternalLink::open(url, &window, [&](const QUrl& address) {
        asked.push_back(address);
        return false;
    });
    EXPECT_EQ(asked, std::vector<QUrl>{url});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(window.findChild<QMessageBox*>(), box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), localized("help.link.failed.title"));
    EXPECT_TRUE(box->informativeText().contains(url.toString()));
    EXPECT_TRUE(box->textInteractionFlags() & Qt::TextSelectableByMouse);

    QGuiApplication::clipboard()->clear();
    QAbstractButton* copy = nullptr;
    for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == QMessageBox::ActionRole)
            copy = button;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), localized("help.link.failed.copy"));
    copy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), url.toString());
}

// A desktop with no opener and no browser at all: the desktop's launcher is not asked (it
// would only say so on the terminal), and the alert shows the address.
TEST(ExternalLinkTest, ADesktopWithoutAnyBrowserIsToldInTheAppOnly)
{
    QTemporaryDir emptyFolder;
    ASSERT_TRUE(emptyFolder.isValid());
    const char* const variables[] = {"PATH", "BROWSER", "DEFAULT_BROWSER"};
    std::vector<std::optional<QByteArray>> saved;
    for (const char* variable : variables) {
        saved.push_back(qEnvironmentVariableIsSet(variable) ? std::optional(qgetenv(variable))
                                                            : std::nullopt);
        qunsetenv(variable);
    }
    qputenv("PATH", emptyFolder.path().toLocal8Bit());
    QWidget window;
    QMessageBox* box = nullptr;
    {
        const test::TerminalWatch terminal;
        box = ExternalLink::open(QUrl(QStringLiteral("https://quorvalen.app/contact.html")), &window);
        EXPECT_TRUE(terminal.lines().isEmpty()) << terminal.lines().join('\n').toStdString();
    }
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (saved[i])
            qputenv(variables[i], *saved[i]);
        else
            qunsetenv(variables[i]);
    }
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->informativeText().contains(QStringLiteral("https://quorvalen.app/contact.html")));
}

// A mail link (the support address is a setting anyone can change) reaches the desktop with
// its address, subject and body only: some mail programs attach a file the link names, or add
// the recipients it lists. Web addresses go as they are.
TEST(ExternalLinkTest, AMailLinkGoesWithItsAddressSubjectAndBodyOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"mailto:help@quorvalen.app?attach=/etc/shadow", "mailto:help@quorvalen.app"},
        {"mailto:help@quorvalen.app?subject=Hi%20there&cc=x@example.org&body=a%26b%3Dc&ATTACH=/etc/shadow",
         "mailto:help@quorvalen.app?subject=Hi%20there&body=a%26b%3Dc"},
        {"MAILTO:help@quorvalen.app?Body=Hello&Subject=Bass&bcc=x@example.org",
         "mailto:help@quorvalen.app?subject=Bass&body=Hello"},
        {"mailto:help@quorvalen.app,other@example.org#part", "mailto:help@quorvalen.app,other@example.org"},
        {"https://quorvalen.app/contact.html?sujet=support&attach=x#top",
         "https://quorvalen.app/contact.html?sujet=support&attach=x#top"},
    };
    QWidget window;
    for (const auto& [link, handed] : cases) {
        std::vector<QUrl> asked;
        EXPECT_EQ(ExternalLink::open(QUrl(QString::fromLatin1(link), QUrl::StrictMode), &window,
                                     [&](const QUrl& address) {
                                         asked.push_back(address);
                                         return true;
                                     }),
                  nullptr);
        ASSERT_EQ(asked.size(), 1u) << link;
        EXPECT_EQ(asked.front().toString(QUrl::FullyEncoded).toStdString(), handed) << link;
    }
}

TEST(ExternalLinkTest, AnAddressTheBrowserOpensShowsNothing)
{
    QWidget window;
    EXPECT_EQ(ExternalLink::open(QUrl(QStringLiteral("https://quorvalen.app/")), &window,
                                 [](const QUrl&) { return true; }),
              nullptr);
    EXPECT_EQ(window.findChild<QMessageBox*>(), nullptr);
}

} // namespace
} // namespace qv
