#pragma once

#include <QString>
#include <QStringList>

class QMessageBox;

namespace qv {

// What a later launch tells when the running instance did not take its files (too
// busy to answer, or flooded by other connections): the files it was given, so that
// the user can open them again, instead of quitting as if they had been delivered.
// [main thread]
namespace ForwardingAlert {

// The alert's detail: the first few paths and the count of the rest.
QString detail(const QStringList& paths);
// The warning box, not yet shown.
QMessageBox* make(const QStringList& paths);

} // namespace ForwardingAlert

} // namespace qv
