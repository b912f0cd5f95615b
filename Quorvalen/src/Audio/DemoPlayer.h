#pragma once

#include <QObject>
#include <QPointer>

#include <optional>
#include <string_view>

namespace qv {

class BassSampleLibrary;
class DemoEngine;

// Chooses one of the two demo loops, hands it to the amplifier engine and mirrors the
// engine's demo state for the Amp tab. [main thread] for every function.
class DemoPlayer : public QObject {
    Q_OBJECT

public:
    enum class DemoType { lourd, funky };

    explicit DemoPlayer(BassSampleLibrary& library, QObject* parent = nullptr);

    // Follows the engine from the next turn of the event loop on.
    void bind(DemoEngine* engine);
    void play(DemoType type);
    void stop();

    // The engine runs: the demo buttons can play.
    bool isPowered() const { return isPowered_; }
    bool isPlaying() const { return isPlaying_; }
    std::optional<DemoType> currentDemo() const { return currentDemo_; }

signals:
    void poweredChanged(bool powered);
    void isPlayingChanged(bool playing);
    void currentDemoChanged();

private:
    void followPowered();
    void followPlaying(bool playing);
    void followName();
    void setCurrentDemo(std::optional<DemoType> type);

    BassSampleLibrary& library_;
    QPointer<DemoEngine> engine_;
    bool isPowered_ = false;
    bool isPlaying_ = false;
    std::optional<DemoType> currentDemo_;
};

// "lourd" and "funky": the names handed to the engine; none for any other text.
std::optional<DemoPlayer::DemoType> demoTypeNamed(std::string_view name);
std::string_view demoTypeName(DemoPlayer::DemoType type);

} // namespace qv
