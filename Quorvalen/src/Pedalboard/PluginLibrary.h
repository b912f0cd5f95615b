#pragma once

#include "Pedalboard/PluginCatalogueCache.h"
#include "Shell/Threads/JobThread.h"

#include "QuorvalenPlatform/Plugins/PluginCatalogue.h"
#include "QuorvalenPlatform/Plugins/PluginInstance.h"

#include <QObject>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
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

    // The list is kept in `cacheFile` between launches (none: never kept).
    explicit PluginLibrary(WorkerMode workerMode = WorkerMode::threaded,
                           std::filesystem::path cacheFile = PluginCatalogueCache::standardFile(),
                           QObject* parent = nullptr);
    ~PluginLibrary() override;

    // Lists the plug-ins again, from the kept list when the bundles are those it was made from;
    // listingProgress reports while descriptions are read, availableChanged follows.
    void refresh();
    // The listing under way, as plug-ins read of how many; none when no description is being read.
    const std::optional<std::pair<int, int>>& listing() const { return listing_; }
    const std::vector<PluginDescription>& available() const { return available_; }
    // Whether a listing has come back yet.
    bool isListed() const { return isListed_; }
    const PluginDescription* find(const std::string& uri) const;

    // Instantiates `uri` at the rate, restoring `state` when given; `loaded` runs on the main thread
    // unless the library is gone by then.
    void load(const std::string& uri, double sampleRate, std::optional<std::string> state, Loaded loaded);

signals:
    void availableChanged();
    void listingProgress();

private:
    // The loading thread's world, made when a job first needs it, and made again when the bundles
    // on disk are no longer those it read.
    struct Worlds {
        std::shared_ptr<PluginWorld> world;
        std::vector<PluginCatalogueCache::BundleStamp> bundles;
        const std::shared_ptr<PluginWorld>& get();
    };
    using Job = std::function<void(Worlds&)>;
    void post(Job job);
    static void list(const QPointer<PluginLibrary>& self, const std::filesystem::path& cacheFile,
                     Worlds& worlds);

    WorkerMode workerMode_;
    std::filesystem::path cacheFile_;
    std::optional<std::pair<int, int>> listing_;
    std::vector<PluginDescription> available_;
    bool isListed_ = false;
    // Touched only by the loading thread's jobs; declared before the thread, it outlives it.
    Worlds worlds_;
    JobThread thread_;
};

} // namespace qv
