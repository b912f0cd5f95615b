#pragma once

#include <QTimer>
#include <QWidget>

class QComboBox;
class QLabel;

namespace qv {

class AudioDeviceManager;
class AudioHostService;
class InputLevelMeter;
class SettingsForm;

// The audio tab of the settings window: the device the whole application plays and
// records through, the input channel the bass arrives on, the output pair, and the
// figures that tell why no sound arrives (device, channel counts, rate, the host's
// state and the input level). It keeps no state: it shows the device manager and the
// host and calls their operations, so it follows changes made elsewhere.
// [main thread]
class AudioSettingsTab : public QWidget {
    Q_OBJECT

public:
    AudioSettingsTab(AudioDeviceManager& devices, AudioHostService& host, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildDeviceSection(SettingsForm& form);
    void buildReloadSection(SettingsForm& form);
    void buildChannelSection(SettingsForm& form);
    void showDevices();
    void showChannels();
    void showDiagnostics();
    void reload();

    AudioDeviceManager& devices_;
    AudioHostService& host_;
    QComboBox* devicePicker_ = nullptr;
    QLabel* absentNote_ = nullptr;
    QComboBox* inputPicker_ = nullptr;
    QComboBox* outputPicker_ = nullptr;
    QLabel* deviceValue_ = nullptr;
    QLabel* systemInputsValue_ = nullptr;
    QLabel* engineInputsValue_ = nullptr;
    QLabel* selectedChannelValue_ = nullptr;
    QLabel* rateValue_ = nullptr;
    QLabel* statusValue_ = nullptr;
    QLabel* hostError_ = nullptr;
    QLabel* channelWarning_ = nullptr;
    InputLevelMeter* level_ = nullptr;
    QTimer levelTimer_;
};

} // namespace qv
