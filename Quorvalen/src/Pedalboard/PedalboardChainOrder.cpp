// The engine's chain order: applying, publishing and saving it.
#include "Pedalboard/PedalboardEngine.h"

#include "Audio/AudioHostService.h"

#include "QuorvalenAudio/Pedalboard/PedalChain.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <algorithm>
#include <map>

namespace qv {

// An order that names plug-ins is taken as given; one without them first gets the plug-ins' places
// from the current order. An unchanged result ends the call with no signal, no publishing and no
// saving.
void PedalboardEngine::setChainOrder(const std::vector<std::string>& order)
{
    const bool hasPluginTokens = std::any_of(order.begin(), order.end(), PedalChain::isPluginToken);
    const auto placed = hasPluginTokens ? order : PedalChain::keepPluginPlacement(chainOrder_, order);
    std::vector<std::string> loadedKeys;
    for (const auto& plugin : loadedPlugins_)
        loadedKeys.push_back(plugin.token());
    const auto result = PedalChain::reconcile(placed, loadedKeys);
    if (result == chainOrder_)
        return;
    chainOrder_ = result;
    emit chainOrderChanged();
    rebuildPluginChain();
    // Only built-in stages are saved: a plug-in's token holds an identifier that is by default
    // created anew for each `LoadedPlugin`.
    std::vector<std::string> builtIns;
    std::copy_if(result.begin(), result.end(), std::back_inserter(builtIns),
                 [](const std::string& token) { return !PedalChain::isPluginToken(token); });
    defaults_.setTextList(chainKey, builtIns);
}

// Sorts the loaded plug-ins to follow `chainOrder_` and then publishes, even when the sorting
// changed nothing.
void PedalboardEngine::rebuildPluginChain()
{
    std::map<std::string, std::size_t> position;
    for (std::size_t i = 0; i < chainOrder_.size(); ++i)
        position[chainOrder_[i]] = i;
    const auto rank = [&](const LoadedPlugin& plugin) {
        const auto found = position.find(plugin.token());
        // A plug-in missing from the order ranks after all the others, and the stable sort keeps
        // several such plug-ins in their present sequence.
        return found == position.end() ? chainOrder_.size() : found->second;
    };
    auto sorted = loadedPlugins_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const LoadedPlugin& a, const LoadedPlugin& b) { return rank(a) < rank(b); });
    const bool reordered =
        !std::equal(sorted.begin(), sorted.end(), loadedPlugins_.begin(),
                    [](const LoadedPlugin& a, const LoadedPlugin& b) { return a.id == b.id; });
    if (reordered) {
        loadedPlugins_ = std::move(sorted);
        emit loadedPluginsChanged();
    }
    publishChain();
}

// A plug-in without a host gets no stage record, though its token stays in the published order.
void PedalboardEngine::publishChain()
{
    std::vector<ChainBox::StageRecord> stages;
    for (const auto& plugin : loadedPlugins_) {
        if (plugin.host)
            stages.push_back({plugin.token(), plugin.host});
    }
    client_->box().publish(chainOrder_, std::move(stages));
    // Without a render thread nobody else would take the chain over.
    if (!host_.host().isRunning())
        client_->streamStopped();
}

// Replaces each plug-in's identifier by its index in `loadedPlugins_`: with plug-ins A and B
// loaded, B's token becomes "@plugin:1". The indices hold only for the list as it is now, so a
// caller must store the plug-ins in that same sequence.
std::vector<std::string> PedalboardEngine::presetChainOrder() const
{
    std::vector<std::string> result;
    for (const auto& token : chainOrder_) {
        if (!PedalChain::isPluginToken(token)) {
            result.push_back(token);
            continue;
        }
        const auto plugin = std::find_if(loadedPlugins_.begin(), loadedPlugins_.end(),
                                         [&](const LoadedPlugin& loaded) { return loaded.token() == token; });
        // A token whose plug-in is not loaded is left out, as it has no index.
        if (plugin != loadedPlugins_.end())
            result.push_back(std::string(PedalChain::pluginPrefix)
                             + std::to_string(plugin - loadedPlugins_.begin()));
    }
    return result;
}

} // namespace qv
