/*
 * Runs plug-in listing and loading as jobs on one thread and sends each outcome back as a queued
 * call on the library object. The jobs share a single Worlds, which needs no lock because they run
 * one after the other. A listing first tries the cache file and goes to the plug-in world only
 * when that gives nothing. The list, the progress and the listed flag change only inside the
 * queued calls, so readers on the main thread see them change between events.
 */
#include "Pedalboard/PluginLibrary.h"

#include "QuorvalenAudio/Pedalboard/ChainStage.h"
#include "QuorvalenPlatform/Plugins/PluginWorld.h"

#include <QPointer>

namespace qv {

namespace {

// Progress reaches the main thread at most this often while descriptions are read.
constexpr std::size_t progressSteps = 50;

} // namespace

const std::shared_ptr<PluginWorld>& PluginLibrary::Worlds::get()
{
    if (!world)
        world = std::make_shared<PluginWorld>();
    return world;
}

PluginLibrary::PluginLibrary(WorkerMode workerMode, std::filesystem::path cacheFile, QObject* parent)
    : QObject(parent), workerMode_(workerMode), cacheFile_(std::move(cacheFile))
{
}

PluginLibrary::~PluginLibrary() = default;

void PluginLibrary::post(Job job)
{
    // Reading every bundle takes a while: the world is made by a job, never on the main thread.
    thread_.post([this, job = std::move(job)] { job(worlds_); });
}

void PluginLibrary::refresh()
{
    QPointer<PluginLibrary> self(this);
    // The path is copied into the job, so the loading thread does not read the library's members
    // for it.
    post([self, cacheFile = cacheFile_](Worlds& worlds) { list(self, cacheFile, worlds); });
}

// [loading thread]
void PluginLibrary::list(const QPointer<PluginLibrary>& self, const std::filesystem::path& cacheFile,
                         Worlds& worlds)
{
    // Taken before the bundles are read: if one changes during the reading, the cache keeps the
    // older stamp and the next refresh sees a mismatch.
    const auto bundles = PluginCatalogueCache::bundleStamps(PluginCatalogueCache::lv2Folders());
    std::optional<std::vector<PluginDescription>> plugins;
    if (!cacheFile.empty())
        plugins = PluginCatalogueCache::read(cacheFile, bundles);
    if (!plugins) {
        // A bundle added, changed or removed since the world was made: lilv reads them all again.
        if (worlds.world && worlds.bundles != bundles)
            worlds.world.reset();
        const auto& world = worlds.get();
        // Records what this world was made from. A world first made by load leaves this empty, so
        // the next full listing replaces it if there are bundles.
        worlds.bundles = bundles;
        std::size_t reported = 0;
        // The callback holds reported by reference, so it must not be called after
        // listEffectPlugins returns.
        plugins = listEffectPlugins(*world, [self, &reported](std::size_t done, std::size_t total) {
            // With 200 plug-ins the step is 4, so 0, 4, 8 and so on are reported; with 30 the
            // division gives 0 and the step is raised to 1. A count of 0 passes regardless, to
            // announce the start.
            if (done != 0 && done < reported + std::max<std::size_t>(total / progressSteps, 1))
                return;
            reported = done;
            QMetaObject::invokeMethod(
                self,
                [self, done, total] {
                    if (!self)
                        return;
                    self->listing_ = std::pair(static_cast<int>(done), static_cast<int>(total));
                    emit self->listingProgress();
                },
                Qt::QueuedConnection);
        });
        if (!cacheFile.empty())
            PluginCatalogueCache::write(cacheFile, bundles, *plugins);
    }
    // Queued from the same thread to the same object as the progress calls, so it arrives after
    // them; otherwise a late one would fill listing_ again.
    QMetaObject::invokeMethod(
        self,
        [self, plugins = std::move(*plugins)]() mutable {
            if (!self)
                return;
            self->available_ = std::move(plugins);
            self->isListed_ = true;
            self->listing_.reset();
            emit self->listingProgress();
            emit self->availableChanged();
        },
        Qt::QueuedConnection);
}

// The pointer leads into available_ and is invalid once a later listing replaces that vector, so
// it must not be kept. Before the first listing the result is null.
const PluginDescription* PluginLibrary::find(const std::string& uri) const
{
    for (const auto& plugin : available_) {
        if (plugin.uri == uri)
            return &plugin;
    }
    return nullptr;
}

void PluginLibrary::load(const std::string& uri, double sampleRate, std::optional<std::string> state,
                         Loaded loaded)
{
    QPointer<PluginLibrary> self(this);
    const WorkerMode mode = workerMode_;
    post([self, uri, sampleRate, state = std::move(state), loaded = std::move(loaded), mode](Worlds& worlds) {
        auto result =
            PluginInstance::load(worlds.get(), uri, sampleRate, ChainStage::maximumSliceFrames, mode);
        // get_if gives null when the load ended in something other than an instance, so a state is
        // restored only into one that exists.
        if (auto* instance = std::get_if<std::unique_ptr<PluginInstance>>(&result); instance && state)
            (*instance)->restoreState(*state);
        // The result can hold a unique_ptr and so cannot be copied; sharing it lets the queued
        // lambda be copied. The callback then moves it out, which is why it can be delivered only
        // once.
        auto shared = std::make_shared<PluginInstance::LoadResult>(std::move(result));
        QMetaObject::invokeMethod(
            self,
            [self, shared, loaded] {
                if (self)
                    loaded(std::move(*shared));
            },
            Qt::QueuedConnection);
    });
}

} // namespace qv
