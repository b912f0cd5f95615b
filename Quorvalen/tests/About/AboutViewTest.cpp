/*
 * Tests the About window, its link filter and the logo marks, mostly through real widgets: they
 * are shown, clicked and rendered, then asked what a user would see. Window tests share a fixture
 * whose settings live in a temporary folder and whose view state outlives each window. Tests that
 * change the application's version or icon put the old one back at the end.
 */
#include "About/AboutView.h"
#include "About/AboutContent.h"
#include "About/LinkButton.h"
#include "About/LogoView.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/Symbols.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/Help/ProductSite.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/LogoIcon.h"

#include <TestSupport/TemporaryFolder.h>

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// GoogleTest builds a new fixture for each test, so settings and tab state never carry over from
// one test to another.
class AboutViewTest : public test::TemporaryFolderTest {
protected:
    // A link counts as part of the sidebar when its left edge, in the view's coordinates, lies
    // left of sidebarWidth. The positions come from the layout, so callers show the view first.
    // The links keep the order of findChildren, which the tests compare.
    std::vector<LinkButton*> sidebarLinks(const AboutView& view)
    {
        std::vector<LinkButton*> links;
        for (auto* link : view.findChildren<LinkButton*>())
            if (link->mapTo(&view, QPoint()).x() < AboutView::sidebarWidth)
                links.push_back(link);
        return links;
    }

    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    // Shared, so a test can close one window and give the same state to the next.
    std::shared_ptr<AboutViewState> state = std::make_shared<AboutViewState>();
};

TEST_F(AboutViewTest, VersionLineTakesTheProjectVersionAndTheRevisionInThatOrder)
{
    // The version belongs to the whole process and is restored below. The checks in between are
    // EXPECT, which carry on after a failure, so the restoring line is still reached.
    const QString version = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("2.3.4"));
    qApp->setProperty("qvBuild", QStringLiteral("1a2b3c4d5e+"));
    const QString text = AboutView::versionText();
    EXPECT_EQ(text, localizedFormat("about.v2.version", {std::string("2.3.4"), std::string("1a2b3c4d5e+")}));
    // The comparison above uses the same localized format and would pass even if the format put
    // the revision first; this one checks the order itself.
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
    // ASSERT, because the lines below index the cells and must not run with fewer.
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0]->text(), QStringLiteral("Quorvalen"));
    EXPECT_EQ(cells[2]->text(), localized("about.v2.tab.licenses"));
}

// A new install shows the support and privacy links; the rate link waits for a store address
// in the settings, and one the window would not open keeps it hidden.
TEST_F(AboutViewTest, SupportAndPrivacyAreAlwaysLinkedAndRateOnlyWithAStore)
{
    // Builds a new window on each call, so the links reflect what the settings hold at that
    // moment. The addresses are copied out because the links die with the window.
    const auto urls = [this] {
        AboutView view(defaults, state);
        view.show();
        std::vector<std::string> shown;
        for (const LinkButton* link : sidebarLinks(view))
            shown.push_back(link->url());
        return shown;
    };
    const std::vector<std::string> site{ProductSite::supportContact, ProductSite::privacyPolicy};
    EXPECT_EQ(urls(), site) << "a new install";
    {
        AboutView view(defaults, state);
        view.show();
        std::vector<std::string> icons;
        for (const LinkButton* link : sidebarLinks(view))
            icons.push_back(link->icon());
        EXPECT_EQ(icons, (std::vector<std::string>{"envelope", "hand.raised.fill"}));
    }
    // With a file address stored, the list must stay exactly as in a new install.
    defaults.setText(AboutContent::storeLinkKey, "file:///home/someone/run.desktop");
    EXPECT_EQ(urls(), site) << "an address the window does not open";
    defaults.setText(AboutContent::storeLinkKey, "https://example.org/review");
    auto withStore = site;
    // The rate link is expected first, ahead of support and privacy.
    withStore.insert(withStore.begin(), "https://example.org/review");
    EXPECT_EQ(urls(), withStore);
}

// The settings may hold any address: only web and mail addresses are opened (and shown), never
// a file, a script or a program's own scheme.
TEST(AboutContentTest, OnlyWebAndMailAddressesAreOpened)
{
    // Beyond foreign schemes, the table covers a scheme in capitals, which must be accepted, and
    // addresses with nothing after a good scheme, with no scheme, or with a space in the host,
    // which must not.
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
    // The address is added to the failure message, since the loop would otherwise not tell which
    // row failed.
    for (const auto& each : cases)
        EXPECT_EQ(AboutContent::isOpenableLink(each.url), each.opens) << each.url;
}

TEST_F(AboutViewTest, TabAndUnfoldedLicenceOutliveTheWindow)
{
    {
        // The inner scope destroys the first window, so only the shared state can carry the tab
        // and the unfolded text to the second.
        AboutView view(defaults, state);
        view.show();
        QTest::mouseClick(view.tabSelector()->cells()[2], Qt::LeftButton);
        auto* toggle = view.findChild<QPushButton*>(QStringLiteral("fontLicenceToggle"));
        ASSERT_NE(toggle, nullptr);
        // Confirms the licence starts folded, so that the click below unfolds it.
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

// The texts each tab shows, in their order.
QStringList labelsOf(const QWidget& page)
{
    QStringList texts;
    for (const QLabel* label : page.findChildren<QLabel*>())
        if (label->isVisibleTo(&page))
            texts << label->text();
    return texts;
}

// The credits name who made the drum parts and where each family of sounds comes from, the
// first licence card is the application's own, and the thanks' hearts are drawn, not typed,
// and left out for screen readers.
TEST_F(AboutViewTest, CreditsLicencesAndThanksInTheirOrder)
{
    AboutView view(defaults, state);
    view.show();
    // Returns the labels of the whole window, including those outside the tab, so the checks below
    // look for texts and their order rather than an exact list.
    const auto shownTab = [&](int tab) {
        QTest::mouseClick(view.tabSelector()->cells()[static_cast<std::size_t>(tab)], Qt::LeftButton);
        QApplication::processEvents();
        return labelsOf(view);
    };
    const QStringList credits = shownTab(1);
    // Starts at -1 so that a match at index 0 counts as later. A missing text also yields -1 and
    // fails, because -1 is never greater than at. With positions 3, missing, 5, only the second
    // key fails, since at falls back to -1 before the third.
    qsizetype at = -1;
    for (const char* key : {"about.v2.credits.dev", "about.v2.credits.drums", "about.v2.credits.drumSamples",
                            "about.v2.credits.piano", "about.v2.credits.brass"}) {
        // Labels are set in capitals.
        const auto named = std::ranges::find_if(credits, [&](const QString& text) {
            return text.compare(localized(key), Qt::CaseInsensitive) == 0;
        });
        const qsizetype found = named == credits.end() ? -1 : named - credits.begin();
        EXPECT_GT(found, at) << key;
        at = found;
    }
    EXPECT_TRUE(credits.contains(localized("about.v2.credits.drums.value")));

    const QStringList licences = shownTab(2);
    EXPECT_TRUE(licences.contains(localized("about.v2.licenses.eula.title")));
    EXPECT_TRUE(licences.contains(localized("about.v2.licenses.eula.kind")));
    EXPECT_TRUE(licences.contains(localized("about.v2.licenses.eula.text")));

    // A card's title and its licence kind stand on one baseline.
    const auto firstBaseline = [&](const char* key) {
        for (const QLabel* label : view.findChildren<QLabel*>())
            if (label->isVisibleTo(&view) && label->text() == localized(key))
                return label->mapTo(&view, label->contentsRect().topLeft()).y()
                       + QFontMetrics(label->font()).ascent();
        // A missing label is reported by its key; the 0 only gives the comparison something to
        // work with.
        ADD_FAILURE() << key;
        return 0;
    };
    EXPECT_NEAR(firstBaseline("about.v2.licenses.eula.kind"), firstBaseline("about.v2.licenses.eula.title"),
                1);

    const QStringList thanks = shownTab(3);
    // Looks for a label that is nothing but the heart; one within a longer text would not match.
    EXPECT_FALSE(thanks.contains(QStringLiteral("♥")));
    int hearts = 0;
    for (QWidget* widget : view.findChildren<QWidget*>())
        if (widget->isVisibleTo(&view) && widget->size() == QSize(9, 9)) {
            ++hearts;
            EXPECT_TRUE(QAccessible::queryAccessibleInterface(widget)->state().invisible);
        }
    EXPECT_EQ(hearts, static_cast<int>(AboutContent::thanks().size()));
    EXPECT_TRUE(Symbols::has("heart.fill"));
}

TEST_F(AboutViewTest, EscapeClosesTheWindow)
{
    AboutView view(defaults, state);
    view.show();
    QApplication::setActiveWindow(&view);
    // Stops here if the window never becomes active, so that this is not mistaken for Escape
    // failing to close it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.isVisible());
}

TEST(LogoViewTest, ShowsTheApplicationIconAndRepaintsWhenItChanges)
{
    QWidget window;
    // The logo sits three levels below the window, so the icon change must reach a deeply nested
    // widget.
    auto* holder = new QWidget(new QWidget(&window));
    auto* logo = new LogoView(LogoView::Size::medium, false, holder);
    logo->resize(logo->sizeHint());
    int paints = 0;
    struct PaintCounter : QObject {
        int& count;
        explicit PaintCounter(int& count) : count(count) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Paint;
            // False lets the event go on to the logo, which still paints itself.
            return false;
        }
    } counter(paints);
    logo->installEventFilter(&counter);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Handles paints left over from showing the window before the counting starts.
    QCoreApplication::processEvents();

    const QIcon before = QApplication::windowIcon();
    // The second colour shows that the logo follows each change and not only the first.
    for (const QColor colour : {QColor(Qt::red), QColor(Qt::blue)}) {
        // Cleared before the icon is set, so only paints after the change can end the wait.
        paints = 0;
        QPixmap pixmap(16, 16);
        pixmap.fill(colour);
        QApplication::setWindowIcon(QIcon(pixmap));
        EXPECT_TRUE(QTest::qWaitFor([&] { return paints > 0; }));
        // Stretched from the icon's small pixmap over the whole 40-point mark.
        const QImage image = logo->grab().toImage();
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), colour);
        // Six pixels from the right edge: a 16-pixel icon merely centred in 40 would span 12 to 28
        // and miss x = 34.
        EXPECT_EQ(image.pixelColor(image.width() - 6, image.height() / 2), colour);
    }
    QApplication::setWindowIcon(before);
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

    // An icon that fills its square, so that only the mark's own corners cut it.
    const QIcon before = QApplication::windowIcon();
    QPixmap filled(128, 128);
    filled.fill(Qt::darkGreen);
    QApplication::setWindowIcon(QIcon(filled));
    LogoView alone(LogoView::Size::extraLarge, false);
    EXPECT_EQ(alone.sizeHint(), QSize(128, 128));
    // A fifth of the side, 128 / 5; the 36-point mark below has the same ratio, 36 / 5 = 7.2.
    EXPECT_DOUBLE_EQ(alone.cornerRadius(), 25.6);
    alone.resize(alone.sizeHint());
    // The sidebar's 36-point mark, whose corners are 7.2.
    LogoIcon icon(36);
    icon.resize(36, 36);
    // The corners are continuous: the top side curves away further from the corner than a
    // circular corner of the radius would (whose edge starts full near x = 21 at 128 points and
    // 4.6 at 36), yet on the diagonal the corner is no deeper than that circle's, 0.29 radii in.
    const struct {
        const char* mark;
        QWidget* widget;
        int topFullAfter;
        // A pixel on the diagonal just inside the corner: 0.29 * 25.6 is about 7.4, so 9 must be
        // opaque, and 0.29 * 7.2 is about 2.1, so 3 must be.
        int deepFull;
    } cases[] = {{"About window", &alone, 26, 9}, {"sidebar", &icon, 4, 3}};
    for (const auto& c : cases) {
        QImage image(c.widget->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Draws without the window background, which the default flags would include and which
        // would fill the transparent corners being measured.
        c.widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0) << c.mark << ": cut by the rounded corner";
        EXPECT_GT(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 0) << c.mark;
        int firstFull = 0;
        // Walks along the top row to the first pixel at least half opaque, so the soft edge of the
        // curve does not count as its end. The width check keeps the walk inside the image.
        while (firstFull < image.width() && qAlpha(image.pixel(firstFull, 0)) < 128)
            ++firstFull;
        EXPECT_GT(firstFull, c.topFullAfter) << c.mark;
        EXPECT_EQ(qAlpha(image.pixel(c.deepFull, c.deepFull)), 255) << c.mark;
    }
    QApplication::setWindowIcon(before);

    LogoView titled(LogoView::Size::small, true);
    const QFontMetrics font(LogoView::metrics(LogoView::Size::small).font);
    // Mark, gap and title side by side: 24 and 6 are the small size's side and spacing from the
    // table above.
    EXPECT_EQ(titled.sizeHint().width(), 24 + 6 + font.horizontalAdvance(localized("Quorvalen")));
}

} // namespace
} // namespace qv
