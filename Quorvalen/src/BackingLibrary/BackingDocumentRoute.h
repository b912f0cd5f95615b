#pragma once

#include <QString>

namespace qv {

// A backing-track document opened from the desktop, the command line or the score
// library's open panel: its song joins the user's songs (or is found there) and the
// Backing tab shows it; failures are told in an alert.
// [main thread]
void openBackingDocument(const QString& path);

} // namespace qv
