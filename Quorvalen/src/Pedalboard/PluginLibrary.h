#pragma once

#include "QuorvalenPlatform/Plugins/PluginCatalogue.h"
#include "QuorvalenPlatform/Plugins/PluginInstance.h"

#include <QObject>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qv {

class PluginWorld;

// The machine's LV2 plug-ins for the amplifier: reads the bundles and instantiates plug-ins on a
// loading thread of its own, one job after the other, and hands each result back on the main thread.
// A saved state is restored on the loading thread, before the instance can reach the render chain.
// [main thread] for every function.
class PluginLibrary : public QObject {
    Q_OBJECT

public:
    using Loaded = std::function<void(PluginInstance::LoadResult)>;

    explicit PluginLibrary(WorkerMode workerMode = WorkerMode::threaded, QObject* parent = nullptr);
    ~PluginLibrary() override;

    // Lists the plug-ins again; availableChanged follows.
    void refresh();
    const std::vector<PluginDescription>& available() const { return available_; }
    const PluginDescription* find(const std::string& uri) const;

    // Instantiates `uri` at the rate, restoring `state` when given; `loaded` runs on the main thread
    // unless the library is gone by then.
    void load(const std::string& uri, double sampleRate, std::optional<std::string> state, Loaded loaded);

signals:
    void availableChanged();

private:
    void post(std::function<void(const std::shared_ptr<PluginWorld>&)> job);
    void run();

    WorkerMode workerMode_;
    std::vector<PluginDescription> available_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void(const std::shared_ptr<PluginWorld>&)>> jobs_;
    bool quit_ = false;
    std::thread thread_;
};

} // namespace qv
