#pragma once

#include <QByteArray>
#include <QString>

namespace qv {

// Writes the bytes to a temporary file in the same folder, flushes it to disk and
// renames it over `filePath`, then flushes the folder, so that a reader (even after
// a power cut) sees either the old file or the new one, never half of it: the
// documents' own atomic write, whose temporaries a store clears when a killed save
// left one. Through a link, the file it leads to is written. Creates the parent
// folder when missing. Returns false (leaving any existing file as it was) when any
// step fails.
// [any thread]
bool writeFileAtomically(const QString& filePath, const QByteArray& bytes);

} // namespace qv
