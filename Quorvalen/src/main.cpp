#include "Shell/MainWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvalen"));
    QApplication::setOrganizationName(QStringLiteral("Quorvalen"));
    QApplication::setDesktopFileName(QStringLiteral("com.quorvalen.Quorvalen"));

    qv::MainWindow window;
    window.show();
    return QApplication::exec();
}
