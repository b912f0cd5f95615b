#pragma once

#include "QuorvalenPlatform/Paths/PrivateFolder.h"
#include "Shell/Localization/Localizer.h"

#include <QString>

class QMessageBox;

namespace qv {

// What a launch tells when it cannot keep to one running instance safely: the folder for its
// socket is not the user's alone, or another user holds the socket. Rather than hand the paths
// of the files opened to someone else, the application runs on its own and says so.
// [main thread]
namespace InstanceGuardAlert {

// `path` is the folder, but for the socket of another user.
enum class Reason {
    folderOfAnotherUser, // which this user cannot remove
    folderOpenToOthers,  // this user's, which they can remove
    folderUnusable,      // none could be made there (a file or a link stands there)
    socketOfAnotherUser, // `path` is the socket
};

// Why the folder for the socket was refused, as the alert tells it.
Reason reasonFor(PrivateFolder::Refusal refusal);

QString detail(Reason reason, const QString& path, const Localizer& localizer = Localizer::shared());
// The warning box, not yet shown.
QMessageBox* make(Reason reason, const QString& path);

} // namespace InstanceGuardAlert

} // namespace qv
