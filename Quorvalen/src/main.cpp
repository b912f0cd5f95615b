/*
 * Starts the application, or hands its file arguments to an instance already running and exits.
 * The hand-over comes before the defaults store and the audio services are made, so a second start
 * does none of that work.
 */
#include "Audio/AudioServices.h"
#include "BuildRevision.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/App/QuorvalenApp.h"
#include "Shell/App/SingleInstance.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvalen"));
    QApplication::setOrganizationName(QStringLiteral("Quorvalen"));
    QApplication::setApplicationVersion(QStringLiteral(QV_VERSION));
    // Empty outside a git checkout: the About window then shows its default build.
    application.setProperty("qvBuild", QStringLiteral(QV_GIT_REVISION));
    QApplication::setDesktopFileName(QStringLiteral("com.quorvalen.Quorvalen"));

    // The first argument is the program itself.
    const QStringList files = QApplication::arguments().mid(1);
    qv::SingleInstance instance;
    if (instance.forwardToRunningInstance(files))
        return 0;
    instance.listen();

    qv::DefaultsStore& defaults = qv::DefaultsStore::standard();
    // Declared after instance and so destroyed before it, which keeps the instance alive for as
    // long as the app receives files from it.
    qv::QuorvalenApp app(defaults, qv::makeAudioServices(defaults));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/Logo.svg")));
    app.receiveFilesFrom(instance);
    app.launch();
    if (!files.isEmpty())
        app.openFiles(files);
    return QApplication::exec();
}
