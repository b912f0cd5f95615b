/*
 * Checks that an alert shows markup in its main and informative text literally once an
 * AlertPlainText exists.
 */
#include "Shell/Windows/AlertPlainText.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(AlertPlainTextTest, AnAlertShowsANameThatLooksLikeMarkupAsWritten)
{
    QObject owner;
    // It is given only an owner, never the alert, so it has to reach message boxes created after
    // it.
    new AlertPlainText(&owner);
    QMessageBox alert(QMessageBox::Warning, QStringLiteral("Plug-in"),
                      QStringLiteral("<b>Fuzz</b> has no editor"), QMessageBox::Close);
    alert.setInformativeText(QStringLiteral("<i>by Maker</i>"));
    alert.show();
    QApplication::processEvents();
    EXPECT_EQ(alert.textFormat(), Qt::PlainText);
    // Qt's internal name for the informative text's label.
    const auto* details = alert.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->textFormat(), Qt::PlainText);
    EXPECT_EQ(details->text(), QStringLiteral("<i>by Maker</i>"));
    alert.hide();
}

} // namespace
} // namespace qv
