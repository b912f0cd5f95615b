#pragma once

#include <QWidget>

class QTabWidget;

namespace qv {

class AppState;
class AudioDeviceManager;
class AudioHostService;
class DefaultsStore;

// The settings window's content: the general, audio and appearance tabs. Every change
// takes effect and is stored at once; there is nothing to confirm or cancel. The
// device list is read again each time the window is shown, so the audio tab is fresh
// even when it is not the open tab.
// [main thread]
class SettingsView : public QWidget {
    Q_OBJECT

public:
    static constexpr int width = 620;
    static constexpr int height = 660;

    SettingsView(AppState& appState, DefaultsStore& defaults, AudioDeviceManager& devices,
                 AudioHostService& host, QWidget* parent = nullptr);

    // The tabs, in their order.
    enum class Section { general, audio, appearance };

    QTabWidget* tabs() const { return tabs_; }
    // Brings a tab to the front, as the pages that send the user to a setting do.
    void showSection(Section section);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyTint();

    AudioDeviceManager& devices_;
    QTabWidget* tabs_;
};

} // namespace qv
