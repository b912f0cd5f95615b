// The engine's plug-ins: loading, unloading, moving, capturing and installing a preset's.
#include "Pedalboard/PedalboardEngine.h"

#include "Audio/AudioHostService.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenAudio/Pedalboard/PedalChain.h"
#include "QuorvalenPlatform/Paths/PrivateFolder.h"
#include "QuorvalenPlatform/Plugins/PluginInstance.h"

#include <QPointer>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

namespace qv {

namespace {

// How long the main thread waits for the render thread to let go of the plug-ins before their state
// is taken; a stalled stream gives up and saves no plug-in state.
constexpr auto releaseWait = std::chrono::milliseconds(500);

// Names a preset's plug-in by its position in the saved list, so index 2 gives the prefix followed
// by "2". Tokens of loaded plug-ins differ from one installation to the next, so
// finishInstallation translates these keys into the new tokens.
std::string pluginKey(std::size_t index)
{
    return std::string(PedalChain::pluginPrefix) + std::to_string(index);
}

std::vector<std::uint8_t> bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

QString refusalText(const PluginLoadError& error)
{
    switch (error.kind) {
    case PluginLoadError::Kind::notFound:
        return localized("plugins.refusal.notFound");
    case PluginLoadError::Kind::invalid:
        return localized("plugins.refusal.invalid");
    case PluginLoadError::Kind::unsupported:
        return localizedFormat("plugins.refusal.unsupported", {error.detail});
    case PluginLoadError::Kind::unknownPortType:
        return localizedFormat("plugins.refusal.portType", {error.detail});
    case PluginLoadError::Kind::libraryNotLoaded:
        // Without a detail there is nothing to fill into the sentence, so a wording without a
        // placeholder is used.
        if (error.detail.empty())
            return localized("plugins.refusal.noLibrary");
        return localizedFormat("plugins.refusal.library", {error.detail});
    case PluginLoadError::Kind::stateFolderRefused:
        // Only a folder of the user's own is theirs to remove.
        switch (error.folderRefusal.value_or(PrivateFolder::Refusal::missing)) {
        case PrivateFolder::Refusal::othersOwnIt:
            return localizedFormat("plugins.refusal.stateFolder.others", {error.detail});
        case PrivateFolder::Refusal::openToOthers:
            return localizedFormat("plugins.refusal.stateFolder", {error.detail});
        case PrivateFolder::Refusal::missing:
        case PrivateFolder::Refusal::notAFolder:
            break;
        }
        return localizedFormat("plugins.refusal.stateFolder.none", {error.detail});
    // Leaves the switch for the general sentence at the end, which also serves a kind that no case
    // handles.
    case PluginLoadError::Kind::instantiationFailed:
        break;
    }
    return localized("plugins.refusal.instantiation");
}

} // namespace

void PedalboardEngine::refreshAvailablePlugins()
{
    library_->refresh();
}

void PedalboardEngine::whenPluginsListed(QObject* context, std::function<void()> step)
{
    // Here the step runs before this function returns, so a caller must have everything the step
    // needs ready before calling.
    if (library_->isListed()) {
        step();
        return;
    }
    // The single-shot connection keeps later refreshes from running the step again, and Qt drops
    // the connection if the context is destroyed first.
    connect(library_.get(), &PluginLibrary::availableChanged, context, std::move(step),
            Qt::SingleShotConnection);
}

void PedalboardEngine::loadPlugin(const std::string& uri, std::function<void(bool)> completion)
{
    if (!completion)
        completion = [](bool) {};
    if (!isRunning_) {
        completion(false);
        return;
    }
    // The limit is tested before the library is asked, so a refused plug-in is neither
    // instantiated nor recorded as in use.
    if (loadedPlugins_.size() >= static_cast<std::size_t>(maximumPlugins)) {
        lastLoadRefusal_ = localizedFormat("plugins.refusal.full", {std::int64_t{maximumPlugins}});
        const auto* description = library_->find(uri);
        emit pluginLoadFailed(QString::fromStdString(description ? description->name : uri),
                              lastLoadRefusal_);
        completion(false);
        return;
    }
    heldBack_.erase(uri); // the user's own choice
    QPointer<PedalboardEngine> self(this);
    loadRecorded(uri, host_.host().sampleRate(), std::nullopt,
                 [self, uri, completion](PluginInstance::LoadResult result) {
                     // The engine may have been destroyed or stopped while the plug-in was
                     // loading. The result is then dropped with its instance, but the caller still
                     // gets its answer.
                     if (!self || !self->isRunning_) {
                         completion(false);
                         return;
                     }
                     // The result holds either an instance or an error. A null pointer here means
                     // the error is held, which is what makes the std::get below valid.
                     auto* instance = std::get_if<std::unique_ptr<PluginInstance>>(&result);
                     if (!instance) {
                         const auto* description = self->library_->find(uri);
                         self->lastLoadRefusal_ = refusalText(std::get<PluginLoadError>(result));
                         emit self->pluginLoadFailed(
                             QString::fromStdString(description ? description->name : uri),
                             self->lastLoadRefusal_);
                         completion(false);
                         return;
                     }
                     LoadedPlugin plugin;
                     plugin.uri = uri;
                     plugin.name = (*instance)->name();
                     plugin.host = std::make_shared<PluginStage>(std::move(*instance));
                     self->loadedPlugins_.push_back(std::move(plugin));
                     emit self->loadedPluginsChanged();
                     // The order passed on does not name the new plug-in yet. The plug-in must
                     // already be in loadedPlugins_ at this point, since giving it a place is left
                     // to setChainOrder.
                     self->setChainOrder(self->chainOrder_);
                     completion(true);
                 });
}

void PedalboardEngine::unloadPlugin(const QUuid& id)
{
    const auto removed =
        std::erase_if(loadedPlugins_, [&](const LoadedPlugin& plugin) { return plugin.id == id; });
    // An unknown identifier changes nothing and sends no signal.
    if (removed == 0)
        return;
    recordPluginsInUse();
    emit loadedPluginsChanged();
    // The box retires the plug-in's stage and frees it once the render thread has let go.
    setChainOrder(chainOrder_);
}

// Both arguments are positions among the loaded plug-ins, and `to` is the gap to drop into,
// counted before the plug-in is taken out. With A, B, C, moving 0 to 2 gives B, A, C, and moving 0
// to 3 gives B, C, A. The move itself is made in the chain order, where built-ins may stand
// between the plug-ins.
void PedalboardEngine::moveLoadedPlugin(int from, int to)
{
    const int count = static_cast<int>(loadedPlugins_.size());
    // `to` may equal the count, which means the gap after the last plug-in; `from` must name an
    // existing one.
    if (from < 0 || to < 0 || from == to || from >= count || to > count)
        return;
    const auto token = loadedPlugins_[static_cast<std::size_t>(from)].token();
    std::vector<std::string> others;
    for (const auto& plugin : loadedPlugins_) {
        if (plugin.token() != token)
            others.push_back(plugin.token());
    }
    // Taking the plug-in out shifts the later ones down by one, so a move towards the end loses
    // one place. For 0 to 2 among A, B, C the place is 1, which is C in `others`, and A goes
    // before C.
    const auto place = static_cast<std::size_t>(from < to ? to - 1 : to);
    if (place < others.size()) {
        setChainOrder(PedalChain::moveOrder(token, others[place], chainOrder_));
        return;
    }
    // A lone plug-in has no neighbour to be placed against.
    if (others.empty())
        return;
    const auto last = std::find(chainOrder_.begin(), chainOrder_.end(), others.back());
    if (last == chainOrder_.end())
        return;
    // For the last place, the target is whatever follows the last other plug-in in the chain,
    // built-ins included. The moved plug-in's own token is skipped, since it cannot be its own
    // target; if nothing else follows, no target is given.
    const auto next =
        std::find_if(last + 1, chainOrder_.end(), [&](const std::string& t) { return t != token; });
    setChainOrder(PedalChain::moveOrder(
        token, next == chainOrder_.end() ? std::nullopt : std::optional<std::string>(*next), chainOrder_));
}

const LoadedPlugin* PedalboardEngine::loadedPlugin(const QUuid& id) const
{
    const auto found = std::find_if(loadedPlugins_.begin(), loadedPlugins_.end(),
                                    [&](const LoadedPlugin& plugin) { return plugin.id == id; });
    // The pointer leads into the vector, so it holds only until the list of loaded plug-ins next
    // changes.
    return found == loadedPlugins_.end() ? nullptr : &*found;
}

void PedalboardEngine::setPluginBypass(const QUuid& id, bool bypass)
{
    for (auto& plugin : loadedPlugins_) {
        if (plugin.id != id)
            continue;
        // The flag always reaches the render thread, so the audio can never disagree with what the
        // views show; only a change is published. Switched on again, a plug-in taken out for
        // misbehaving gets another chance.
        plugin.host->instance().setBypassed(bypass);
        if (!bypass)
            plugin.host->health().rearm();
        if (plugin.bypass == bypass)
            return;
        plugin.bypass = bypass;
        emit loadedPluginsChanged();
        return;
    }
}

void PedalboardEngine::takeOutMisbehavingPlugins()
{
    for (auto& plugin : loadedPlugins_) {
        const StageFault fault = plugin.host->health().fault();
        // A bypassed plug-in is passed over, so a fault that stays set is not reported again at
        // every tick.
        if (fault == StageFault::none || plugin.bypass)
            continue;
        plugin.bypass = true;
        plugin.host->instance().setBypassed(true);
        // The title is composed before any signal is sent, because a slot that changes the list
        // would leave `plugin` referring to a removed element.
        const QString title = localizedFormat("plugins.takenOut.title", {plugin.name});
        const char* reason = fault == StageFault::tooLoud   ? "plugins.takenOut.loud"
                             : fault == StageFault::tooSlow ? "plugins.takenOut.slow"
                                                            : "plugins.takenOut.notANumber";
        // The views may change the list: one plug-in per tick, nothing touched after.
        emit loadedPluginsChanged();
        emit pluginNotice(title, localized(reason));
        return;
    }
}

// Returns true when the instances may be used from the main thread: either nothing is rendering,
// or the render thread has confirmed a chain without them. The chain stays without plug-ins
// afterwards, so the caller must publish it again.
bool PedalboardEngine::takePluginsOutOfChain()
{
    auto& host = host_.host();
    if (!isRunning_ || !host.isRunning() || host.isOffline())
        return true; // no render thread is running the plug-ins
    client_->box().publish(chainOrder_, {});
    // Read after publishing, so it covers the chain without plug-ins. The loop ends as soon as the
    // render thread acknowledges this version or a later one.
    const auto version = client_->box().pendingVersion();
    const auto deadline = std::chrono::steady_clock::now() + releaseWait;
    while (client_->box().acknowledgedVersion() < version) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // This blocks the main thread in short sleeps, until the deadline at the latest.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::vector<PluginState> PedalboardEngine::pluginStates()
{
    const bool outOfChain = takePluginsOutOfChain();
    std::vector<PluginState> states;
    for (const auto& plugin : loadedPlugins_) {
        const auto* description = library_->find(plugin.uri);
        // A plug-in the library does not list has no description and is treated as not being a
        // music effect.
        const auto codes = pluginCodes(plugin.uri, description && description->isMusicEffect);
        PluginState state{codes.type,    codes.subType, codes.manufacturer, plugin.name,
                          plugin.bypass, std::nullopt,  plugin.uri};
        // After a timeout the render thread may still be using the instances, so their state is
        // left alone. The entry still carries name, codes, bypass and identifier.
        if (outOfChain) {
            const auto text = plugin.host->instance().saveState();
            // An empty text leaves the state unset, so a later installation loads the plug-in
            // without one.
            if (!text.empty())
                state.state = bytes(text);
        }
        states.push_back(std::move(state));
    }
    // Puts the plug-ins back into the render chain, also after a timeout, because the chain
    // without them was published by then.
    publishChain();
    return states;
}

void PedalboardEngine::applyPresetPlugins(std::vector<PluginState> plugins, bool beforeBuiltIn,
                                          std::optional<std::vector<std::string>> order)
{
    // Stored in every case, because both the installation below and a later start read the stored
    // preset.
    storePresetPlugins(std::move(plugins), beforeBuiltIn, std::move(order));
    if (isRunning_)
        installPresetPlugins();
    else if (keepPluginsOnStart_) {
        // Chosen during an automatic restart: the restart installs these instead of keeping the
        // plug-ins the preset replaces.
        keepPluginsOnStart_ = false;
        // Makes an installation still under way stale, so its late results cannot bring back the
        // plug-ins the preset replaces.
        ++pluginGeneration_;
    }
}

void PedalboardEngine::storePresetPlugins(std::vector<PluginState> plugins, bool beforeBuiltIn,
                                          std::optional<std::vector<std::string>> order)
{
    presetPlugins_ = std::move(plugins);
    presetPluginsBeforeBuiltIn_ = beforeBuiltIn;
    presetPluginOrder_ = std::move(order);
}

void PedalboardEngine::installPresetPlugins()
{
    // The arguments are copied, so the stored preset remains for further installations.
    installPlugins(presetPlugins_, presetPluginOrder_, presetPluginsBeforeBuiltIn_);
}

void PedalboardEngine::reloadPluginsForRate(double sampleRate)
{
    const bool mismatched =
        std::any_of(loadedPlugins_.begin(), loadedPlugins_.end(), [&](const LoadedPlugin& plugin) {
            return plugin.host->instance().sampleRate() != sampleRate;
        });
    // Also the way out when no plug-in is loaded. With instances made for 44100 and a stream at
    // 48000, the reload below is taken instead.
    if (!mismatched) {
        rebuildPluginChain();
        return;
    }
    // An instance is made for one rate: the same plug-ins come back at the stream's rate with their
    // state and their places, and stay out of the chain meanwhile.
    auto states = pluginStates();
    // Needed again because pluginStates has just published the chain with the plug-ins in it.
    client_->box().publish(chainOrder_, {});
    installPlugins(std::move(states), presetChainOrder(), false);
}

void PedalboardEngine::installPlugins(std::vector<PluginState> plugins,
                                      std::optional<std::vector<std::string>> order, bool beforeBuiltIn)
{
    if (!isRunning_)
        return;
    // Raised before the early return below, so that even an empty preset cancels an earlier
    // installation. Otherwise a plug-in still loading for the previous preset would turn up after
    // the change.
    const int generation = ++pluginGeneration_;
    // An empty preset goes on when plug-ins are loaded, since finishInstallation is what removes
    // them.
    if (plugins.empty() && loadedPlugins_.empty())
        return;
    if (plugins.size() > static_cast<std::size_t>(maximumPlugins)) {
        emit pluginNotice(
            localized("plugins.notice.full.title"),
            localizedFormat("plugins.notice.full.message",
                            {static_cast<std::int64_t>(plugins.size()), std::int64_t{maximumPlugins}}));
        // The first ones are kept: of 40 plug-ins, those at index 0 to 31. Keys in the saved order
        // that point past them find no token later and drop out.
        plugins.resize(static_cast<std::size_t>(maximumPlugins));
    }
    // Shared, because it has to outlive this call and pass from one load's callback to the next.
    auto installation = std::make_shared<Installation>();
    installation->generation = generation;
    installation->plugins = std::move(plugins);
    installation->order = std::move(order);
    installation->beforeBuiltIn = beforeBuiltIn;
    installation->sampleRate = host_.host().sampleRate();
    // A preset restored at launch may name its plug-ins by codes only the listing resolves.
    whenPluginsListed(this, [this, installation] { installNext(installation, 0); });
}

std::optional<std::string> PedalboardEngine::pluginUri(const PluginState& state) const
{
    // A stored identifier is returned without asking the library, so a result does not mean that
    // the plug-in is installed.
    if (!state.uri.empty())
        return state.uri;
    // Older presets name a plug-in by its codes only.
    for (const auto& plugin : library_->available()) {
        // All three codes must agree, and the first match wins. Before the listing there is
        // nothing to match.
        if (plugin.codes == PluginCodes{state.type, state.subType, state.manufacturer})
            return plugin.uri;
    }
    return std::nullopt;
}

bool PedalboardEngine::isPluginAvailable(const PluginState& state) const
{
    const std::optional<std::string> uri = pluginUri(state);
    return uri && library_->find(*uri) != nullptr;
}

// Loads the preset's plug-ins one after another: each result starts the next index, and the index
// past the end finishes the installation. The loaded plug-ins are not replaced until then.
void PedalboardEngine::installNext(std::shared_ptr<Installation> installation, std::size_t index)
{
    // A newer installation has taken over, so this one ends without touching the engine's list.
    if (installation->generation != pluginGeneration_)
        return;
    if (index >= installation->plugins.size()) {
        finishInstallation(*installation);
        return;
    }
    const auto& saved = installation->plugins[index];
    const auto uri = pluginUri(saved);
    if (uri && heldBack_.count(*uri))
        installation->heldBack.push_back(saved.name.empty() ? *uri : saved.name);
    // A plug-in that cannot be identified is skipped without a notice; one held back is skipped
    // too, but its name was noted above for the question to the user.
    if (!uri || heldBack_.count(*uri)) {
        installNext(std::move(installation), index + 1);
        return;
    }
    std::optional<std::string> state;
    if (saved.state)
        state = std::string(saved.state->begin(), saved.state->end());
    QPointer<PedalboardEngine> self(this);
    loadRecorded(*uri, installation->sampleRate, state,
                 [self, installation, index, uri = *uri](PluginInstance::LoadResult result) {
                     if (!self || installation->generation != self->pluginGeneration_)
                         return;
                     if (auto* instance = std::get_if<std::unique_ptr<PluginInstance>>(&result)) {
                         const auto& saved = installation->plugins[index];
                         LoadedPlugin plugin;
                         plugin.uri = uri;
                         plugin.name = saved.name.empty() ? (*instance)->name() : saved.name;
                         plugin.bypass = saved.bypass;
                         (*instance)->setBypassed(saved.bypass);
                         plugin.host = std::make_shared<PluginStage>(std::move(*instance));
                         // Stored with its index in the preset, because a failed load is simply
                         // left out. If the second of three fails, the entries are 0 and 2, and
                         // their keys still match the saved order.
                         installation->installed.emplace_back(index, std::move(plugin));
                     }
                     self->installNext(installation, index + 1);
                 });
}

void PedalboardEngine::finishInstallation(const Installation& installation)
{
    // An installation that ends during an automatic restart is kept like the plug-ins already
    // loaded: the restart takes them over (at its stream's rate).
    if (installation.generation != pluginGeneration_ || !(isRunning_ || keepPluginsOnStart_))
        return;
    // The previous plug-ins leave the list only now, when their replacements are ready.
    loadedPlugins_.clear();
    std::map<std::string, std::string> tokens;
    for (const auto& [index, plugin] : installation.installed) {
        tokens[pluginKey(index)] = plugin.token();
        loadedPlugins_.push_back(plugin);
    }
    recordPluginsInUse();
    emit loadedPluginsChanged();
    // The built-ins in their present order, used when the saved order gives the plug-ins no
    // places.
    std::vector<std::string> base;
    std::copy_if(chainOrder_.begin(), chainOrder_.end(), std::back_inserter(base),
                 [](const std::string& token) { return !PedalChain::isPluginToken(token); });
    std::vector<std::string> order;
    const auto& saved = installation.order;
    // A saved order that names no plug-in is passed over as a whole, and the placement then
    // follows beforeBuiltIn.
    if (saved && std::any_of(saved->begin(), saved->end(), PedalChain::isPluginToken)) {
        for (const auto& token : *saved) {
            if (!PedalChain::isPluginToken(token))
                order.push_back(token);
            else if (const auto found = tokens.find(token); found != tokens.end())
                order.push_back(found->second);
        }
    } else if (installation.beforeBuiltIn) {
        for (const auto& [index, plugin] : installation.installed)
            order.push_back(plugin.token());
        order.insert(order.end(), base.begin(), base.end());
    } else {
        // No plug-in is named here, so their places are left to setChainOrder.
        order = base;
    }
    setChainOrder(order);
    // The stream's rate may have changed since the installation began. If the rates agree this
    // only rebuilds the chain; otherwise the plug-ins are installed once more at the new rate.
    if (isRunning_)
        reloadPluginsForRate(host_.host().sampleRate());
    if (!installation.heldBack.empty() && !heldBackAsked_) {
        // Set before the signal, so a slot that answers at once and starts another installation
        // does not cause the question to be asked twice.
        heldBackAsked_ = true;
        QStringList names;
        for (const auto& name : installation.heldBack)
            names.push_back(QString::fromStdString(name));
        emit pluginsHeldBack(names.join(QStringLiteral(", ")));
    }
}

} // namespace qv
