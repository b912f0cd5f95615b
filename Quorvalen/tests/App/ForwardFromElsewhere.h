#pragma once

#include "App/SingleInstance.h"

#include <QCoreApplication>

#include <chrono>
#include <future>

namespace qv::test {

// Forwards the paths from another thread, as a second process would, while this thread
// runs its events so that a first instance living here can answer.
inline SingleInstance::Forwarding forwardFromElsewhere(const QString& name, const QStringList& paths,
                                                       int timeoutMs = 1000)
{
    auto result = std::async(std::launch::async,
                             [=] { return SingleInstance(name).forwardToRunningInstance(paths, timeoutMs); });
    while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return result.get();
}

} // namespace qv::test
