#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace qv {

// Where documents that are not scores go when they are opened: all document kinds
// share one extension, and only their content tells them apart. An empty route
// means that kind cannot be opened in this build; the user is told so.
struct DocumentRoutes {
    // Imports the amplifier presets and pedal boards among the paths; gives back the
    // paths it did not take.
    std::function<QStringList(const QStringList&)> presetFiles;
    // Imports a backing track and shows it.
    std::function<void(const QString&)> backingTrack;
};

} // namespace qv
