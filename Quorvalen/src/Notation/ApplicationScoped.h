#pragma once

#include <QCoreApplication>
#include <QThread>

namespace qv {

/// The one `T` of the application's thread, made on first use and destroyed when the
/// application goes: for caches holding the application's font or raster engines, which
/// must not outlive it. Null off that thread or without an application.
template <typename T> T* applicationScoped()
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() != app->thread()) {
        return nullptr;
    }
    static T* object = nullptr;
    if (object == nullptr) {
        object = new T();
        qAddPostRoutine([] {
            delete object;
            object = nullptr;
        });
    }
    return object;
}

} // namespace qv
