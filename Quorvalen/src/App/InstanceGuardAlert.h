#pragma once

#include <QString>

class QMessageBox;

namespace qv {

// What a launch tells when it cannot keep to one running instance safely: the folder for its
// socket is not the user's alone, or another user holds the socket. Rather than hand the paths
// of the files opened to someone else, the application runs on its own and says so.
// [main thread]
namespace InstanceGuardAlert {

enum class Reason {
    folderNotPrivate,    // `path` is the folder
    socketOfAnotherUser, // `path` is the socket
};

QString detail(Reason reason, const QString& path);
// The warning box, not yet shown.
QMessageBox* make(Reason reason, const QString& path);

} // namespace InstanceGuardAlert

} // namespace qv
