#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace qv {

// Why a load the user asked for did not put the plug-in into the chain.
struct PluginLoadFailure {
    QString pluginName;
    // The amplifier was off: nothing was tried.
    bool engineStopped = false;
    // Why the plug-in could not be hosted, as a sentence; empty when not known.
    QString reason;
    bool operator==(const PluginLoadFailure&) const = default;
};

// The catalogue's loading: one load at a time, and every refusal told, a stopped engine included.
// [main thread]
class PluginLoadController : public QObject {
    Q_OBJECT

public:
    // Starts loading a URI; the completion says whether the plug-in joined the chain.
    using Loader = std::function<void(const std::string& uri, std::function<void(bool)> completion)>;

    // `refusal` says why the last load failed.
    PluginLoadController(Loader loader, std::function<bool()> isRunning,
                         std::function<QString()> refusal = {}, QObject* parent = nullptr);

    bool isLoading() const { return isLoading_; }
    const std::optional<PluginLoadFailure>& failure() const { return failure_; }
    // Ignored while a load runs.
    void load(const std::string& uri, const QString& name);
    // The notice was dismissed.
    void clearFailure();

signals:
    void changed();

private:
    Loader loader_;
    std::function<bool()> isRunning_;
    std::function<QString()> refusal_;
    bool isLoading_ = false;
    std::optional<PluginLoadFailure> failure_;
};

} // namespace qv
