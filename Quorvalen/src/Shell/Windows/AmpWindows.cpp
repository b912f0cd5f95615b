/*
 * Holds two open flags in one shared object and signals changes only.
 */
#include "Shell/Windows/AmpWindows.h"

namespace qv {

AmpWindows& AmpWindows::shared()
{
    static AmpWindows instance;
    return instance;
}

void AmpWindows::setPedalboardOpen(bool open)
{
    if (open == pedalboardOpen_)
        return;
    // Stored before the signal, so slots reading the getter see the new value.
    pedalboardOpen_ = open;
    emit pedalboardOpenChanged(open);
}

void AmpWindows::setPluginsOpen(bool open)
{
    if (open == pluginsOpen_)
        return;
    pluginsOpen_ = open;
    emit pluginsOpenChanged(open);
}

} // namespace qv
