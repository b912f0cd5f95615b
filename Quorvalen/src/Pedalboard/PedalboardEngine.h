#pragma once

#include "Audio/DemoEngine.h"
#include "Audio/Scheduler.h"
#include "Pedalboard/EffectChainClient.h"
#include "Pedalboard/LoadedPlugin.h"
#include "Pedalboard/PluginLibrary.h"
#include "Shell/Watchdog/AudioWatchdog.h"
#include "Shell/Watchdog/WatchedEngine.h"

#include "QuorvalenModels/Effects/AmpModel.h"
#include "QuorvalenModels/Effects/CabType.h"
#include "QuorvalenModels/Effects/Preset.h"
#include "QuorvalenPlatform/Audio/AudioHost.h"
#include "QuorvalenPlatform/Devices/MicrophoneAccess.h"

#include <QString>
#include <QTimer>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qv {

class AudioDeviceManager;
class AudioEngine;
class AudioHostService;
class DefaultsStore;

// The amplifier page's engine: the built-in pedals, the amplifier, the cabinet, the level stages,
// the loaded plug-ins and the chain order, played live (or with a demo loop) as a client of the
// shared audio host. Only a stop the user asks for switches the pedals off and unloads the plug-ins;
// restarts after a device, channel or stream change and the watchdog's recovery keep both.
// [main thread] for every function.
class PedalboardEngine : public DemoEngine, public WatchedEngine {
    Q_OBJECT

public:
    struct Dependencies {
        AudioHostService& host;
        AudioDeviceManager& devices;
        DefaultsStore& defaults;
        AudioEngine* notes = nullptr; // paused while the engine runs
        WorkerMode pluginWorkers = WorkerMode::threaded;
        // False: the plug-ins are listed only once refreshAvailablePlugins is called.
        bool listPluginsAtOnce = true;
    };

    static constexpr const char* chainKey = "Quorvalen.pedalboard.chain";
    static constexpr const char* inputGainKey = "Quorvalen.inputGain";
    static constexpr const char* outputGainKey = "Quorvalen.outputGain";
    // The plug-ins loading or in the chain, kept while they are and removed when the engine ends
    // cleanly: found at the next start, they are the ones that may have brought the app down.
    static constexpr const char* pluginsInUseKey = "Quorvalen.pedalboard.pluginsInUse";
    static constexpr double minimumInputRate = 22050.0;
    static constexpr double maximumInputRate = 96000.0;
    // The plug-ins a chain holds at most, with room to spare in the render chain for every built-in.
    static constexpr int maximumPlugins = 32;

    PedalboardEngine(Dependencies dependencies, std::unique_ptr<Scheduler> scheduler = makeQtScheduler(),
                     std::unique_ptr<MicrophoneAccess> microphone = std::make_unique<MicrophoneAccess>(),
                     const MonotonicClock& clock = MonotonicClock::steady(), QObject* parent = nullptr);
    ~PedalboardEngine() override;

    // The application's engine while one exists, else null.
    static PedalboardEngine* shared();

    // Lifecycle.
    void start();
    // The user's stop: switches every pedal off and unloads the plug-ins.
    void stop();
    // Stops if running and starts again 0.5 s later, keeping pedals and plug-ins. The watchdog's
    // recovery also reopens the stream.
    void restart() override;
    void failRecovery(const std::string& errorKey) override;
    // The device in force changed: stop, start again 0.4 s later.
    void handleConfigurationChange();

    bool isRunning() const { return isRunning_; }
    bool isStarting() const { return isStarting_; }
    const QString& error() const { return error_; }
    bool micAccessDenied() const { return micAccessDenied_; }
    bool hasInputAudio() const { return hasInputAudio_; }
    float inputLevel() const { return inputLevel_; }
    float outputLevel() const { return outputLevel_; }
    AudioWatchdog& watchdog() { return watchdog_; }
    // One meter tick as the 0.05 s timer runs it: levels and the render path's heartbeat.
    void tickMeters();

    // Levels in dB: published as given, applied and saved within -24...+12.
    float inputGain() const { return inputGain_; }
    float outputGain() const { return outputGain_; }
    void setInputGain(float decibels);
    void setOutputGain(float decibels);

    // Amplifier and cabinet, copied unchanged (no clamping) into the processors.
    struct AmpSettings {
        AmpModel model = AmpModel::svt;
        float gain = 0.5f, bass = 0.5f, mid = 0.5f, treble = 0.5f, drive = 0.0f, master = 0.7f, blend = 0.5f;
        bool cabEnabled = true;
        CabType cabType = CabType::bass4x10;
    };
    const AmpSettings& amp() const { return amp_; }
    // Writes every value into the processors; a model change reconfigures the amplifier at its next
    // buffer, the same model does not.
    void setAmp(const AmpSettings& settings);

    // Built-in pedals by display name, and the live processors knobs write into.
    EffectRack& rack() { return client_->rack(); }
    void setEffectEnabled(std::string_view name, bool enabled);
    bool isEffectEnabled(std::string_view name) const;
    void disableAllEffects();
    void resetToDefaults();

    // Chain order.
    const std::vector<std::string>& chainOrder() const { return chainOrder_; }
    void setChainOrder(const std::vector<std::string>& order);
    void rebuildPluginChain();
    std::vector<std::string> presetChainOrder() const;

    // Plug-ins. Loading and installing happen off the main thread; results come back on it.
    const std::vector<LoadedPlugin>& loadedPlugins() const { return loadedPlugins_; }
    // The loaded plug-in with this identifier, or null.
    const LoadedPlugin* loadedPlugin(const QUuid& id) const;
    const std::vector<PluginDescription>& availablePlugins() const { return library_->available(); }
    void refreshAvailablePlugins();
    // Whether the machine's plug-ins have been listed once; before, no plug-in is known.
    bool arePluginsListed() const { return library_->isListed(); }
    // The listing under way: descriptions read, of how many (see PluginLibrary::listing).
    const std::optional<std::pair<int, int>>& pluginListing() const { return library_->listing(); }
    // Runs `step` once the plug-ins are listed: now when they are, else when they are (unless
    // `context` is gone by then).
    void whenPluginsListed(QObject* context, std::function<void()> step);
    // Whether a preset's plug-in, by its identity or its older codes, is among the available ones.
    bool isPluginAvailable(const PluginState& state) const;
    // Whether a plug-in is still being made off the main thread, one a later preset superseded
    // included; each result has come back once this is false.
    bool isLoadingPlugins() const { return !loading_.empty(); }
    // Only while running; `completion` says whether the plug-in joined the chain (after "@cab").
    void loadPlugin(const std::string& uri, std::function<void(bool)> completion = {});
    void unloadPlugin(const QUuid& id);
    // Why the last plug-in the user asked for could not be hosted, as a sentence.
    const QString& lastLoadRefusal() const { return lastLoadRefusal_; }
    void moveLoadedPlugin(int from, int to);
    void setPluginBypass(const QUuid& id, bool bypass);
    // The loaded plug-ins for a preset, their state taken while they are out of the render chain.
    std::vector<PluginState> pluginStates();
    // Stores a preset's plug-ins and installs them now when running, else at the next start.
    void applyPresetPlugins(std::vector<PluginState> plugins, bool beforeBuiltIn,
                            std::optional<std::vector<std::string>> order);
    // Only stores a preset's plug-ins, installed at the next start.
    void storePresetPlugins(std::vector<PluginState> plugins, bool beforeBuiltIn,
                            std::optional<std::vector<std::string>> order);
    void installPresetPlugins();

    // The user's answer on the plug-ins held back (those in use when the app last ended without
    // ending cleanly, which pluginsHeldBack names): installs them again, or leaves them out for
    // this session.
    void allowHeldBackPlugins();

    // Demo loops through the chain.
    bool isPowered() const override { return isRunning_; }
    bool isDemoPlaying() const override { return isDemoPlaying_; }
    std::optional<std::string> currentDemoName() const override { return currentDemoName_; }
    void playDemo(SampleBufferPtr buffer, const std::string& name, bool loop) override;
    void stopDemo() override;

    EffectChainClient& client() { return *client_; }

signals:
    void runningChanged(bool running);
    void errorChanged();
    void micAccessDeniedChanged(bool denied);
    void hasInputAudioChanged(bool hasInputAudio);
    void levelsChanged();
    void gainsChanged();
    void ampChanged();
    void effectsChanged();
    void chainOrderChanged();
    void loadedPluginsChanged();
    void availablePluginsChanged();
    void pluginListingChanged();
    // A plug-in the user asked for could not be hosted: its name and why.
    void pluginLoadFailed(const QString& name, const QString& reason);
    // Something the user must know about the plug-ins: one misbehaved (output not finite or above
    // +24 dBFS, runs slower than real time) and was bypassed, or a preset named more than the chain
    // holds.
    void pluginNotice(const QString& title, const QString& message);
    // A preset's plug-ins were left out because the app did not end cleanly while they were in use;
    // `names` lists them. The answer goes to allowHeldBackPlugins.
    void pluginsHeldBack(const QString& names);
    // Any published state changed.
    void stateChanged();

private:
    enum class StopKind { user, automatic };

    void askMicrophone();
    void continueStart();
    void setUpGraph();
    void enterRunning(bool keepLoaded);
    void stopEngine(StopKind kind);
    void restartLater(double seconds, bool reopenStream);
    void fail(const QString& message);
    void setError(const QString& error);
    void setRunning(bool running);
    void setHasInputAudio(bool hasInput);
    void setMicAccessDenied(bool denied);
    void applyAmp();
    void applyGain(IOGainDSP& stage, float decibels, const char* key);
    void noticeDevicesChanged();
    void publishChain();
    struct Installation {
        int generation = 0;
        std::vector<PluginState> plugins;
        std::optional<std::vector<std::string>> order;
        bool beforeBuiltIn = false;
        double sampleRate = 48000.0;
        std::vector<std::pair<std::size_t, LoadedPlugin>> installed;
        std::vector<std::string> heldBack; // names
    };
    void installPlugins(std::vector<PluginState> plugins, std::optional<std::vector<std::string>> order,
                        bool beforeBuiltIn);
    void installNext(std::shared_ptr<Installation> installation, std::size_t index);
    void finishInstallation(const Installation& installation);
    std::optional<std::string> pluginUri(const PluginState& state) const;
    bool takePluginsOutOfChain();
    // [main thread, from the meter timer] Bypasses and reports the plug-ins the render thread judged.
    void takeOutMisbehavingPlugins();
    void reloadPluginsForRate(double sampleRate);
    // Loads `uri` through the library, recording it as in use while it loads.
    void loadRecorded(const std::string& uri, double sampleRate, std::optional<std::string> state,
                      PluginLibrary::Loaded loaded);
    void recordPluginsInUse();

    AudioHostService& host_;
    AudioDeviceManager& devices_;
    DefaultsStore& defaults_;
    AudioEngine* notes_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<MicrophoneAccess> microphone_;
    AudioWatchdog watchdog_;
    std::shared_ptr<EffectChainClient> client_;
    AudioClientHandle handle_;
    QTimer meterTimer_;
    std::int64_t lastCycles_ = -1;

    bool isRunning_ = false;
    bool isStarting_ = false;
    bool isHandlingDeviceChange_ = false;
    bool keepPluginsOnStart_ = false;
    QString error_;
    bool micAccessDenied_ = false;
    bool hasInputAudio_ = true;
    float inputLevel_ = 0.0f;
    float outputLevel_ = 0.0f;
    float inputGain_ = 0.0f;
    float outputGain_ = 0.0f;
    AmpSettings amp_;
    std::vector<std::string> chainOrder_;
    std::vector<LoadedPlugin> loadedPlugins_;
    std::unique_ptr<PluginLibrary> library_;
    std::vector<PluginState> presetPlugins_;
    bool presetPluginsBeforeBuiltIn_ = false;
    std::optional<std::vector<std::string>> presetPluginOrder_;
    int pluginGeneration_ = 0;
    QString lastLoadRefusal_;
    std::multiset<std::string> loading_;
    std::set<std::string> heldBack_;
    bool heldBackAsked_ = false;
    std::vector<std::string> recordedInUse_;
    bool isDemoPlaying_ = false;
    std::optional<std::string> currentDemoName_;
};

} // namespace qv
