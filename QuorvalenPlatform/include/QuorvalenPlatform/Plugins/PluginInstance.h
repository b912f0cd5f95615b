#pragma once

#include "QuorvalenPlatform/Paths/PrivateFolder.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace qv {

class PluginWorld;

enum class WorkerMode { threaded, synchronous };

// Why a plug-in could not be hosted.
struct PluginLoadError {
    enum class Kind {
        notFound,            // no valid bundle describes the URI (also a bundle whose Turtle does not parse)
        invalid,             // the description is incomplete (a port without its index, type or symbol)
        unsupported,         // a required feature the host does not offer (detail: its URI)
        unknownPortType,     // a port of a type the host does not know (detail: its symbol)
        libraryNotLoaded,    // the plug-in's library is missing or cannot be loaded (detail: its path,
                             // empty when the description names none; the loader's words go to the log)
        instantiationFailed, // the library loaded but the plug-in refused to start
        stateFolderRefused,  // the folder for the files of its state is not this user's alone (detail: it)
    };
    Kind kind;
    std::string detail;
    // Why the folder was refused, for stateFolderRefused.
    std::optional<PrivateFolder::Refusal> folderRefusal{};
};

// A control input as an editor offers it: its range, its kind and, for an enumeration, its choices.
struct PluginControlPort {
    std::string symbol;
    std::string name;
    float minimum = 0.0f;
    float maximum = 1.0f;
    float defaultValue = 0.0f;
    bool isToggle = false;
    bool isInteger = false;
    bool isLogarithmic = false;
    std::vector<std::pair<float, std::string>> choices;
    std::uint32_t index = 0;
};

// The plug-in's own editor for a native X11 parent window: its URI, its bundle and its library.
struct PluginUiDescription {
    std::string uri;
    std::string bundlePath;
    std::string binaryPath;
};

// One LV2 plug-in instance rendering the mono chain signal in place: the signal goes to every audio
// input and the average of the audio outputs comes back. The instance owns the plug-in and every
// buffer and feature it was given, and frees them with itself.
class PluginInstance {
public:
    struct Impl;
    using LoadResult = std::variant<std::unique_ptr<PluginInstance>, PluginLoadError>;

    // [any thread but the audio thread; one load per world at a time] Instantiates and activates the
    // plug-in for `sampleRate` and slices of at most `maximumFrames`. The instance keeps the world
    // alive, as lilv needs it to release the plug-in's library.
    static LoadResult load(const std::shared_ptr<PluginWorld>& world, const std::string& uri,
                           double sampleRate, int maximumFrames, WorkerMode workerMode);

    explicit PluginInstance(std::unique_ptr<Impl> impl);
    ~PluginInstance();
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    // [audio thread] At most the maximum frames given at load. A bypassed plug-in with an enabled
    // port runs with the port off (so it can fade out itself); without one it is skipped. QV_REALTIME
    void process(float* buffer, int frames) noexcept;

    // [any thread]
    void setBypassed(bool bypassed);
    bool isBypassed() const;
    bool hasEnabledPort() const;

    // [main thread, while the instance is out of the render chain] The plug-in's state (its own and
    // its control values) as text, and back. Restoring text that is not a state returns false and
    // changes nothing.
    std::string saveState();
    bool restoreState(const std::string& text);

    const std::string& uri() const;
    const std::string& name() const;
    double sampleRate() const;
    int maximumFrames() const;
    int audioInputs() const;
    int audioOutputs() const;
    // [main thread] The control inputs an editor can change (the enabled port is the bypass's).
    const std::vector<PluginControlPort>& controlPorts() const;
    // The plug-in's own X11 editor, when it has one.
    const std::optional<PluginUiDescription>& x11Ui() const;
    // [main thread] Current value of a control input, by symbol. A value set here reaches the
    // plug-in at the start of its next run, handed over through an atomic so that the render thread
    // never reads a port while it is being written.
    std::optional<float> controlValue(const std::string& symbol) const;
    bool setControlValue(const std::string& symbol, float value);

private:
    friend class PluginUi;
    std::unique_ptr<Impl> impl_;
};

} // namespace qv
