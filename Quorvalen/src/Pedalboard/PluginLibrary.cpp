#include "Pedalboard/PluginLibrary.h"

#include "QuorvalenAudio/Pedalboard/ChainStage.h"
#include "QuorvalenPlatform/Plugins/PluginWorld.h"

#include <QPointer>

namespace qv {

PluginLibrary::PluginLibrary(WorkerMode workerMode, QObject* parent)
    : QObject(parent), workerMode_(workerMode), thread_([this] { run(); })
{
}

PluginLibrary::~PluginLibrary()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void PluginLibrary::post(std::function<void(const std::shared_ptr<PluginWorld>&)> job)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void PluginLibrary::run()
{
    // Reading every bundle takes a while: the world is made here, never on the main thread.
    std::shared_ptr<PluginWorld> world;
    while (true) {
        std::function<void(const std::shared_ptr<PluginWorld>&)> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
            if (quit_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        if (!world)
            world = std::make_shared<PluginWorld>();
        job(world);
    }
}

void PluginLibrary::refresh()
{
    QPointer<PluginLibrary> self(this);
    post([self](const std::shared_ptr<PluginWorld>& world) {
        auto plugins = listEffectPlugins(*world);
        QMetaObject::invokeMethod(
            self,
            [self, plugins = std::move(plugins)]() mutable {
                if (!self)
                    return;
                self->available_ = std::move(plugins);
                emit self->availableChanged();
            },
            Qt::QueuedConnection);
    });
}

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
    post([self, uri, sampleRate, state = std::move(state), loaded = std::move(loaded),
          mode](const std::shared_ptr<PluginWorld>& world) {
        auto result = PluginInstance::load(world, uri, sampleRate, ChainStage::maximumSliceFrames, mode);
        if (auto* instance = std::get_if<std::unique_ptr<PluginInstance>>(&result); instance && state)
            (*instance)->restoreState(*state);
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
