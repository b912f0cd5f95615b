#include "Shell/Help/ExternalLink.h"

#include "Shell/Localization/Localizer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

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
