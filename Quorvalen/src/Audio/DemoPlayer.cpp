/*
 * Picks the sample for a demo type, starts it on the bound engine and mirrors the engine's power,
 * playing and name state in members that signal only a real change. The engine's signals arrive
 * queued, so the followers read the engine again when they run. play() and stop() leave the mirror
 * alone; it moves once the engine reports back.
 */
#include "Audio/DemoPlayer.h"

#include "Audio/BassSampleLibrary.h"
#include "Audio/DemoEngine.h"

#include <QTimer>

#include <string>

namespace qv {

DemoPlayer::DemoPlayer(BassSampleLibrary& library, QObject* parent) : QObject(parent), library_(library) {}

void DemoPlayer::bind(DemoEngine* engine)
{
    if (engine_)
        disconnect(engine_, nullptr, this, nullptr);
    engine_ = engine;
    if (!engine)
        return;
    connect(engine, &DemoEngine::isDemoPlayingChanged, this, &DemoPlayer::followPlaying,
            Qt::QueuedConnection);
    connect(engine, &DemoEngine::currentDemoNameChanged, this, &DemoPlayer::followName, Qt::QueuedConnection);
    connect(engine, &DemoEngine::poweredChanged, this, &DemoPlayer::followPowered, Qt::QueuedConnection);
    // The engine's current state arrives like a change, on the next turn.
    QTimer::singleShot(0, this, [this] {
        // Reads the member rather than the bound pointer: the engine may have been destroyed or
        // replaced before this turn came.
        if (!engine_)
            return;
        followPowered();
        followPlaying(engine_->isDemoPlaying());
        followName();
    });
}

void DemoPlayer::followPowered()
{
    if (!engine_ || engine_->isPowered() == isPowered_)
        return;
    isPowered_ = engine_->isPowered();
    emit poweredChanged(isPowered_);
}

void DemoPlayer::play(DemoType type)
{
    const auto& buffer = type == DemoType::lourd ? library_.demoLourd() : library_.demoFunky();
    if (!buffer || !engine_)
        return;
    // The name comes back through currentDemoName(), where demoTypeNamed() must recognise it:
    // "funky" goes out and returns as DemoType::funky.
    engine_->playDemo(buffer, std::string(demoTypeName(type)), true);
}

void DemoPlayer::stop()
{
    if (engine_)
        engine_->stopDemo();
}

void DemoPlayer::followPlaying(bool)
{
    // Read the engine's value when the queued change arrives: two quick changes then
    // settle on the engine's latest state.
    if (!engine_)
        return;
    const bool playing = engine_->isDemoPlaying();
    if (playing != isPlaying_) {
        isPlaying_ = playing;
        emit isPlayingChanged(playing);
    }
    if (!playing)
        setCurrentDemo(std::nullopt);
}

void DemoPlayer::followName()
{
    if (!engine_)
        return;
    // A missing or unknown name leaves the current demo as it was; clearing it belongs to
    // followPlaying(), when playing ends.
    if (const auto name = engine_->currentDemoName()) {
        if (const auto type = demoTypeNamed(*name))
            setCurrentDemo(type);
    }
}

void DemoPlayer::setCurrentDemo(std::optional<DemoType> type)
{
    if (type == currentDemo_)
        return;
    currentDemo_ = type;
    emit currentDemoChanged();
}

std::optional<DemoPlayer::DemoType> demoTypeNamed(std::string_view name)
{
    if (name == "lourd")
        return DemoPlayer::DemoType::lourd;
    if (name == "funky")
        return DemoPlayer::DemoType::funky;
    return std::nullopt;
}

std::string_view demoTypeName(DemoPlayer::DemoType type)
{
    return type == DemoPlayer::DemoType::lourd ? "lourd" : "funky";
}

} // namespace qv
