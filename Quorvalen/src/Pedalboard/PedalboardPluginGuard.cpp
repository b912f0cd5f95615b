// The engine's record of the plug-ins in use, so that a plug-in that brought the app down is not
// installed again at the next start without the user's word.
#include "Pedalboard/PedalboardEngine.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QPointer>

namespace qv {

void PedalboardEngine::loadRecorded(const std::string& uri, double sampleRate,
                                    std::optional<std::string> state, PluginLibrary::Loaded loaded)
{
    loading_.insert(uri);
    recordPluginsInUse();
    QPointer<PedalboardEngine> self(this);
    library_->load(uri, sampleRate, std::move(state),
                   [self, uri, loaded = std::move(loaded)](PluginInstance::LoadResult result) {
                       if (self) {
                           if (const auto found = self->loading_.find(uri); found != self->loading_.end())
                               self->loading_.erase(found);
                           // Recorded once the result is in the list, or gone from it.
                           QMetaObject::invokeMethod(self, &PedalboardEngine::recordPluginsInUse,
                                                     Qt::QueuedConnection);
                       }
                       loaded(std::move(result));
                   });
}

void PedalboardEngine::recordPluginsInUse()
{
    std::set<std::string> inUse(loading_.begin(), loading_.end());
    inUse.insert(heldBack_.begin(), heldBack_.end());
    for (const auto& plugin : loadedPlugins_)
        inUse.insert(plugin.uri);
    std::vector<std::string> list(inUse.begin(), inUse.end());
    if (list == recordedInUse_)
        return;
    recordedInUse_ = list;
    if (list.empty())
        defaults_.remove(pluginsInUseKey);
    else
        defaults_.setTextList(pluginsInUseKey, list);
}

void PedalboardEngine::allowHeldBackPlugins()
{
    heldBack_.clear();
    recordPluginsInUse();
    if (isRunning_)
        installPresetPlugins();
}

} // namespace qv
