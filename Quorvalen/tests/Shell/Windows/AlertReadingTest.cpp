/*
 * Checks that with an AlertReading alive, an alert shows markup in both of its texts literally and
 * its icon is hidden from assistive technology.
 */
#include "Shell/Windows/AlertReading.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(AlertReadingTest, AnAlertShowsItsWordsAsWrittenAndHidesItsSign)
{
    QObject owner;
    // Created before the alert and never told about it.
    new AlertReading(&owner);
    QMessageBox alert(QMessageBox::Warning, QStringLiteral("Plug-in"),
                      QStringLiteral("<b>Fuzz</b> has no editor"), QMessageBox::Close);
    alert.setInformativeText(QStringLiteral("<i>by Maker</i>"));
    alert.show();
    QApplication::processEvents();
    EXPECT_EQ(alert.textFormat(), Qt::PlainText);
    const auto* details = alert.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->textFormat(), Qt::PlainText);
    EXPECT_EQ(details->text(), QStringLiteral("<i>by Maker</i>"));
    auto* icon = alert.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    ASSERT_NE(icon, nullptr);
    QAccessibleInterface* sign = QAccessible::queryAccessibleInterface(icon);
    ASSERT_NE(sign, nullptr);
    // This is the state reported through the accessibility interface, which is what a screen
    // reader consults; it does not test whether the icon is painted.
    EXPECT_TRUE(sign->state().invisible);
    alert.hide();
}

} // namespace
} // namespace qv
