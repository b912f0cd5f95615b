/*
 * Checks that an AlertTitleFit, created beforehand with only an owner, makes alerts at least as
 * wide as widthFor() says their title needs, both for a plain message box and for one opened over
 * a window.
 */
#include "Shell/Windows/AlertTitleFit.h"

#include "Shell/Help/ExternalLink.h"

#include <QApplication>
#include <QMessageBox>
#include <QUrl>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(AlertTitleFitTest, AnAlertOpensAtLeastAsWideAsItsTitleNeeds)
{
    QObject owner;
    new AlertTitleFit(&owner);
    const QString title = QStringLiteral("Aucun navigateur web n’a pu être ouvert");
    QMessageBox alert(QMessageBox::Information, title, QStringLiteral("Copiez"), QMessageBox::Close);
    alert.show();
    QApplication::processEvents();
    const int needed = AlertTitleFit::widthFor(alert);
    // The needed width must exceed the bare text in the alert's own font.
    EXPECT_GT(needed, QFontMetrics(alert.font()).horizontalAdvance(title));
    EXPECT_GE(alert.width(), needed);
    alert.hide();
    // Showing the same box again must not add the width a second time.
    alert.show();
    QApplication::processEvents();
    EXPECT_LT(alert.width(), 2 * needed) << "a second showing widens nothing more";
}

TEST(AlertTitleFitTest, TheNoBrowserAlertOverItsWindowToo)
{
    QObject owner;
    new AlertTitleFit(&owner);
    QWidget window;
    window.resize(800, 600);
    window.show();
    // The opener returns false to report that no browser started, which makes open() return an
    // alert.
    QMessageBox* alert = ExternalLink::open(QUrl(QStringLiteral("https://example.org/")), &window,
                                            [](const QUrl&) { return false; });
    ASSERT_NE(alert, nullptr);
    QApplication::processEvents();
    EXPECT_GE(alert->width(), AlertTitleFit::widthFor(*alert));
    alert->close();
}

} // namespace
} // namespace qv
