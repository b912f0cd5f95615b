#pragma once

#include <QString>

namespace qv {

/// Names of exported files. [any thread]
namespace ExportFileNames {

/// The proposed name of a score's file, without extension: the title cut at every
/// character a file system may refuse (/ \ : * ? " < > |), pieces joined with "-",
/// trimmed; "partition" when nothing is left.
QString forTitle(const QString& title);

/// The chosen path made to end in `extension`: another known extension at its end is
/// replaced, a name without one gets it; any other dot stays part of the name.
QString keepingExtension(const QString& path, const QString& extension);

} // namespace ExportFileNames

} // namespace qv
