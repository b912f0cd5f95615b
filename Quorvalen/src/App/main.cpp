/*
 * Runs the launch in a fixed order: command line, application object, translations,
 * single-instance check, then the app and its event loop. A command line that can be answered in
 * the terminal ends the process before a display is needed, and one whose files reach a running
 * instance ends it before QuorvalenApp is built. When the single-instance guard cannot be set up,
 * `unguarded` carries the reason and its detail to an alert, and the launch goes on without
 * listening.
 */
#include "App/AudioServices.h"
#include "App/CommandLine.h"
#include "App/ForwardingAlert.h"
#include "App/InstanceGuardAlert.h"
#include "App/QuorvalenApp.h"
#include "App/SingleInstance.h"
#include "BuildRevision.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "QuorvalenPlatform/Memory/HeapPolicy.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/QtTranslations.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

int main(int argc, char** argv)
{
    // First, for the whole run.
    qv::keepFreedHeap();
    // Read before the application object, which needs a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const qv::CommandLine commandLine = qv::parseCommandLine(arguments);
    {
        QTextStream out(stdout);
        QTextStream errors(stderr);
        const QString program = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
        // A status of zero or more is the exit code; a negative one lets the launch go on. The
        // enclosing block ends both streams, which flushes them.
        if (const int status = qv::answerCommandLine(commandLine, program, out, errors); status >= 0)
            return status;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvalen"));
    QApplication::setOrganizationName(QStringLiteral("Quorvalen"));
    QApplication::setApplicationVersion(QStringLiteral(QV_VERSION));
    // Empty outside a git checkout: the About window then shows its default build.
    application.setProperty("qvBuild", QStringLiteral(QV_GIT_REVISION));
    QApplication::setDesktopFileName(QStringLiteral("com.quorvalen.Quorvalen"));
    // Before the forwarding alert, which is one of Qt's own boxes.
    qv::installQtTranslations(qv::Localizer::shared());

    const qv::SingleInstance::Place place = qv::SingleInstance::defaultPlace();
    qv::SingleInstance instance(place.name);
    std::optional<std::pair<qv::InstanceGuardAlert::Reason, QString>> unguarded;
    // Without a name there is no socket to try, so forwarding is skipped; a refusal that was not
    // given counts as `missing`.
    if (place.name.isEmpty())
        unguarded = {
            qv::InstanceGuardAlert::reasonFor(place.refusal.value_or(qv::PrivateFolder::Refusal::missing)),
            place.refusedFolder};
    else
        switch (instance.forwardToRunningInstance(commandLine.files)) {
        case qv::SingleInstance::Forwarding::delivered:
            return 0;
        case qv::SingleInstance::Forwarding::notDelivered: {
            // A second instance would fight the first over the socket and the settings.
            const std::unique_ptr<QMessageBox> alert(qv::ForwardingAlert::make(commandLine.files));
            alert->exec();
            return 1;
        }
        // Unlike a failed delivery, this costs only the guard: the launch continues after the
        // alert.
        case qv::SingleInstance::Forwarding::foreign:
            unguarded = {qv::InstanceGuardAlert::Reason::socketOfAnotherUser, place.name};
            break;
        case qv::SingleInstance::Forwarding::noInstance:
            break;
        }
    if (unguarded) {
        // This instance runs on its own, and listens nowhere another user could reach.
        const std::unique_ptr<QMessageBox> alert(
            qv::InstanceGuardAlert::make(unguarded->first, unguarded->second));
        alert->exec();
    } else {
        // Reached only after forwarding reported noInstance, so no running instance is displaced.
        instance.listen();
    }

    qv::DefaultsStore& defaults = qv::DefaultsStore::standard();
    // Declared after `application` and `instance`, so it is destroyed before both.
    qv::QuorvalenApp app(defaults, qv::makeAudioServices(defaults));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/Logo.svg")));
    app.receiveFilesFrom(instance);
    app.launch();
    if (!commandLine.files.isEmpty())
        app.openFiles(commandLine.files);
    return QApplication::exec();
}
