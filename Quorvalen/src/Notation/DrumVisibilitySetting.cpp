/*
 * Gives the layout a reader for the drum setting that falls back to a cached value off the
 * application's thread.
 */
#include "Notation/DrumVisibilitySetting.h"

#include "QuorvalenModels/Engraving/DrumVisibility.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace qv {

void installDrumVisibilitySetting(const DefaultsStore& defaults)
{
    // Atomic because other threads may load it while the application's thread stores a new value.
    static std::atomic<bool> lastRead{true};
    // Read once here, so a worker that asks first already gets the stored setting.
    lastRead = defaults.boolean(drumsVisibleKey).value_or(true);
    DrumVisibility::setSettingReader([&defaults] {
        const QCoreApplication* app = QCoreApplication::instance();
        if (app && QThread::currentThread() == app->thread()) {
            lastRead = defaults.boolean(drumsVisibleKey).value_or(true);
        }
        return lastRead.load();
    });
}

void uninstallDrumVisibilitySetting()
{
    DrumVisibility::setSettingReader({});
}

} // namespace qv
