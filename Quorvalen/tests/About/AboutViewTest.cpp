#include "About/AboutView.h"
#include "About/AboutContent.h"
#include "About/LinkButton.h"
#include "About/LogoView.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/Localization/Localizer.h"

#include <TestSupport/TemporaryFolder.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

class AboutViewTest : public test::TemporaryFolderTest {
protected:
    std::vector<LinkButton*> sidebarLinks(const AboutView& view)
    {
        std::vector<LinkButton*> links;
        for (auto* link : view.findChildren<LinkButton*>())
            if (link->mapTo(&view, QPoint()).x() < AboutView::sidebarWidth)
                links.push_back(link);
        return links;
    }

    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    std::shared_ptr<AboutViewState> state = std::make_shared<AboutViewState>();
};

TEST_F(AboutViewTest, VersionLineTakesTheProjectVersionAndTheRevisionInThatOrder)
{
    const QString version = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("2.3.4"));
    qApp->setProperty("qvBuild", QStringLiteral("1a2b3c4d5e+"));
    const QString text = AboutView::versionText();
    EXPECT_EQ(text, localizedFormat("about.v2.version", {std::string("2.3.4"), std::string("1a2b3c4d5e+")}));
    EXPECT_LT(text.indexOf(QStringLiteral("2.3.4")), text.indexOf(QStringLiteral("1a2b3c4d5e+")));

    // Outside a checkout the build is empty and the default build is shown.
    qApp->setProperty("qvBuild", QString());
    EXPECT_TRUE(AboutView::versionText().contains(QStringLiteral("(1)")));
    QCoreApplication::setApplicationVersion(version);
}

TEST_F(AboutViewTest, FixedSizeAndFourTabsTheFirstNamedAfterTheProduct)
{
    AboutView view(defaults, state);
    EXPECT_EQ(view.size(), QSize(AboutView::width, AboutView::height));
    const auto& cells = view.tabSelector()->cells();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0]->text(), QStringLiteral("Quorvalen"));
    EXPECT_EQ(cells[2]->text(), localized("about.v2.tab.licenses"));
}

TEST_F(AboutViewTest, SidebarLinksAreShownOnlyWhenTheirSettingHasAnAddress)
{
    {
        AboutView view(defaults, state);
        view.show();
        EXPECT_TRUE(sidebarLinks(view).empty());
    }
    defaults.setText(AboutContent::supportLinkKey, "https://example.org/support");
    defaults.setText(AboutContent::storeLinkKey, "");
    // An address the window does not open hides its link.
    defaults.setText(AboutContent::privacyLinkKey, "file:///home/someone/run.desktop");
    AboutView view(defaults, state);
    view.show();
    const auto links = sidebarLinks(view);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->url(), "https://example.org/support");
}

// The settings may hold any address: only web and mail addresses are opened (and shown), never
// a file, a script or a program's own scheme.
TEST(AboutContentTest, OnlyWebAndMailAddressesAreOpened)
{
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.org/support", true},
        {"http://example.org", true},
        {"mailto:help@example.org", true},
        {"HTTPS://example.org/upper", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/file", false},
        {"smb://server/share", false},
        {"x-scheme-handler:run", false},
        {"https://", false},
        {"mailto:", false},
        {"example.org/no-scheme", false},
        {"https://exa mple.org", false},
    };
    for (const auto& each : cases)
        EXPECT_EQ(AboutContent::isOpenableLink(each.url), each.opens) << each.url;
}

TEST_F(AboutViewTest, TabAndUnfoldedLicenceOutliveTheWindow)
{
    {
        AboutView view(defaults, state);
        view.show();
        QTest::mouseClick(view.tabSelector()->cells()[2], Qt::LeftButton);
        auto* toggle = view.findChild<QPushButton*>(QStringLiteral("fontLicenceToggle"));
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->text(), localized("about.v2.licenses.fullText.show"));
        QTest::mouseClick(toggle, Qt::LeftButton);
    }
    AboutView reopened(defaults, state);
    reopened.show();
    EXPECT_EQ(reopened.tabSelector()->selection().toInt(), static_cast<int>(AboutViewState::Tab::licenses));
    auto* text = reopened.findChild<QPlainTextEdit*>(QStringLiteral("fontLicenceText"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->height(), 220);
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("Open Font License")));
    EXPECT_EQ(reopened.findChild<QPushButton*>(QStringLiteral("fontLicenceToggle"))->text(),
              localized("about.v2.licenses.fullText.hide"));
}

TEST_F(AboutViewTest, EscapeClosesTheWindow)
{
    AboutView view(defaults, state);
    view.show();
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.isVisible());
}

TEST(LogoViewTest, SizesSpacingAndRoundedCorners)
{
    struct Case {
        LogoView::Size size;
        double side;
        double spacing;
    };
    for (const Case& each :
         {Case{LogoView::Size::small, 24, 6}, Case{LogoView::Size::medium, 40, 10},
          Case{LogoView::Size::large, 80, 10}, Case{LogoView::Size::extraLarge, 128, 10}}) {
        const auto metrics = LogoView::metrics(each.size);
        EXPECT_EQ(metrics.side, each.side);
        EXPECT_EQ(metrics.spacing, each.spacing);
    }

    LogoView alone(LogoView::Size::extraLarge, false);
    EXPECT_EQ(alone.sizeHint(), QSize(128, 128));
    EXPECT_DOUBLE_EQ(alone.cornerRadius(), 25.6);
    alone.resize(alone.sizeHint());
    QImage image(alone.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    alone.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);   // cut by the rounded corner
    EXPECT_GT(qAlpha(image.pixel(64, 64)), 0); // the icon itself

    LogoView titled(LogoView::Size::small, true);
    const QFontMetrics font(LogoView::metrics(LogoView::Size::small).font);
    EXPECT_EQ(titled.sizeHint().width(), 24 + 6 + font.horizontalAdvance(localized("Quorvalen")));
}

} // namespace
} // namespace qv
