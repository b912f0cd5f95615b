#pragma once

#include "Shell/Guards/ScoreQuitGuard.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace qv {

class DefaultsStore;
class PedalboardEngine;
class PresetServices;

// The work that belongs to the application as a whole rather than to a window:
// fonts, appearance and the tool-tip delay before the first window; counting
// launches and fitting the main window to its screen on the very first launch;
// handing files from the desktop to the score inbox; the quit question; stopping
// the engines at the end.
// [main thread]
class AppDelegate : public QObject {
    Q_OBJECT

public:
    static constexpr int firstFitRetries = 50;
    static constexpr int firstFitRetryMilliseconds = 100;
    static constexpr int defaultToolTipDelay = 250;

    // `amplifier` is the engine the presets apply to and capture from.
    AppDelegate(DefaultsStore& defaults, PedalboardEngine& amplifier, QObject* parent = nullptr);
    ~AppDelegate() override;

    // Before any window: registers the interface font, applies the stored
    // appearance and registers the tool-tip delay default.
    void willFinishLaunching();
    // After the main window opened: applies the appearance again, counts the
    // launch and, on the first launch, fits the main window to its screen.
    void didFinishLaunching();
    // Files opened from the desktop go to the document inbox, at once: its receiver reads
    // them off the main thread and sends presets, backing tracks and scores each their way.
    void openFiles(const QStringList& paths);
    // Asks the quit guard; true to quit now.
    bool shouldTerminate(const QuitAlertPresenter& present);
    // Stops the amplifier engine and the metronome. The system's default audio
    // devices are never changed by the application, so nothing is restored.
    void willTerminate();
    // Applies the stored appearance mode ("Quorvalen.appearance") to the application.
    void applyBrandAppearance();

    // Fits the frame of the first suitable visible window into its screen's
    // available area (WindowFrameFit), or tries again 0.1 s later while retries
    // are left; records the first launch either way.
    void fitFirstWindow(int retriesLeft);

    // The preset services over the application's defaults store and amplifier, made on first use.
    PresetServices& presets();

private:
    DefaultsStore& defaults_;
    PedalboardEngine& amplifier_;
    std::unique_ptr<PresetServices> presets_;
};

} // namespace qv
