#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

namespace qv::test {

// A place in the sources that makes a window of its own: a dialog class (sheets and alerts), a
// popup or a tool window, a menu or an alert made on the spot.
struct WindowSite {
    QString file; // relative to the source folder
    int line = 0;
    // The class that the window is, or that makes it and so stands among the window's parents
    // (a popup is parented to the control that opens it); for a function of no class,
    // "File::function()".
    QString owner;
    // For a function of no class, the classes declared or defined in its file and header: one
    // of them opens what it makes.
    QStringList fileClasses;
};

// Every such place in the C++ sources under `folders` (relative to `root`): classes deriving
// from a dialog or menu class, directly or through another found here; constructions that pass
// the popup, tool or window flag; menus and message boxes made in a function. A made window's
// owner is the class whose constructor or member function makes it.
std::vector<WindowSite> windowSites(const std::filesystem::path& root,
                                    const std::vector<std::string>& folders);

} // namespace qv::test
