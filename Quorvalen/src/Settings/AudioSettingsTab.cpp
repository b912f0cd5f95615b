/*
 * Builds the audio page once, then redraws it from the device manager and the audio host whenever
 * one of them signals a change. showDevices() and showChannels() refill the pickers and both end
 * in showDiagnostics(), which writes the figures and warnings. User picks go straight to the
 * device manager, and the resulting state comes back through its signals. The input level is
 * polled by a timer that runs only while the page is visible. The sections must be built before
 * the first show calls, which use the widgets without null checks.
 */
#include "Settings/AudioSettingsTab.h"

#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioHostErrorText.h"
#include "Audio/AudioHostService.h"
#include "Pedalboard/PedalboardEngine.h"
#include "Presets/PresetSymbols.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandLineRule.h"
#include "QuorvalenDesign/BrandType.h"
#include "Settings/AudioChannelChoices.h"
#include "Settings/InputLevelMeter.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/SettingsForm.h"
#include "Shell/Views/TokenLabel.h"

#include <QComboBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>

namespace qv {

namespace {

// Ten level readings a second.
constexpr int levelIntervalMilliseconds = 100;
// In pixels; limits both the device picker and the shortened device name in the diagnostics.
constexpr int deviceNameWidth = 300;

// The size policy lets the width follow the entries, which are filled in later and change with the
// device.
QComboBox* makePicker(const char* name, QWidget* parent)
{
    auto* picker = new QComboBox(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return picker;
}

QLabel* makeNote(const BrandColor& color, QWidget* parent)
{
    auto* note = new TokenLabel(QString(), BrandType::font(BrandType::caption()), color, parent);
    note->setWordWrap(true);
    return note;
}

// The old entries are cleared first, or they would pile up at each refresh. Setting the index from
// code does not emit activated, the signal the pickers are connected to, so a refill is not sent
// back to the device manager as a user's choice.
void fill(QComboBox& picker, const AudioChannelChoices& choices)
{
    picker.clear();
    for (const auto& label : choices.labels)
        picker.addItem(QString::fromStdString(label));
    picker.setCurrentIndex(choices.shown);
    picker.setEnabled(choices.enabled);
}

QString number(long long value)
{
    return QString::number(value);
}

} // namespace

AudioSettingsTab::AudioSettingsTab(AudioDeviceManager& devices, AudioHostService& host, QWidget* parent)
    : QWidget(parent), devices_(devices), host_(host)
{
    auto* form = SettingsForm::fill(*this, QStringLiteral("guide.start.settings.audio"));
    buildDeviceSection(*form);
    buildReloadSection(*form);
    buildChannelSection(*form);
    form->finish();

    connect(&devices_, &AudioDeviceManager::devicesChanged, this, &AudioSettingsTab::showDevices);
    connect(&devices_, &AudioDeviceManager::selectionChanged, this, &AudioSettingsTab::showDevices);
    connect(&devices_, &AudioDeviceManager::audioDeviceChanged, this, &AudioSettingsTab::showDevices);
    connect(&devices_, &AudioDeviceManager::channelCountsChanged, this, &AudioSettingsTab::showChannels);
    connect(&devices_, &AudioDeviceManager::channelChoiceChanged, this, &AudioSettingsTab::showChannels);
    connect(&devices_, &AudioDeviceManager::engineInputChannelsChanged, this,
            &AudioSettingsTab::showDiagnostics);
    connect(&host_, &AudioHostService::runningChanged, this, &AudioSettingsTab::showDiagnostics);
    // A host that is not running reads as zero, so the meter drops instead of holding its last
    // peak.
    connect(&levelTimer_, &QTimer::timeout, this,
            [this] { level_->setPeak(host_.host().isRunning() ? host_.host().takeInputPeak() : 0.0f); });
    // The connections above bring later changes only, so the present state is drawn once here.
    showDevices();
    showChannels();
}

void AudioSettingsTab::buildDeviceSection(SettingsForm& form)
{
    auto* rows = form.addSection("settings.audio.device.section");
    devicePicker_ = makePicker("devicePicker", this);
    devicePicker_->setMaximumWidth(deviceNameWidth);
    // The device is found by the uid stored in the entry, not by its position: index 0 is the
    // default entry and 1 the separator, so the first device sits at index 2.
    connect(devicePicker_, &QComboBox::activated, this, [this](int index) {
        devices_.selectDevice(devicePicker_->itemData(index).toString().toStdString());
    });
    rows->addWidget(makeLabelledRow("settings.audio.device.picker", devicePicker_));
    absentNote_ = makeNote(BrandColor::warning(), this);
    absentNote_->setObjectName(QStringLiteral("absentDeviceNote"));
    rows->addWidget(absentNote_);
    rows->addWidget(makeHelpLine("settings.audio.device.help"));
}

void AudioSettingsTab::buildReloadSection(SettingsForm& form)
{
    auto* rows = form.addSection({});
    auto* buttons = new QHBoxLayout;
    auto* refresh = new BrandButton(BrandButtonKind::secondary, localized("settings.audio.refresh"), this);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    connect(refresh, &QAbstractButton::clicked, &devices_, &AudioDeviceManager::refreshDevices);
    auto* reload = new BrandButton(BrandButtonKind::secondary, localized("settings.audio.reload"), this);
    registerPresetSymbols();
    reload->setSymbol("arrow.triangle.2.circlepath");
    reload->setObjectName(QStringLiteral("reloadButton"));
    connect(reload, &QAbstractButton::clicked, this, &AudioSettingsTab::reload);
    buttons->addWidget(refresh);
    buttons->addWidget(reload);
    buttons->addStretch(1);
    rows->addLayout(buttons);
    rows->addWidget(makeHelpLine("settings.audio.reload.help"));
}

void AudioSettingsTab::buildChannelSection(SettingsForm& form)
{
    auto* rows = form.addSection("settings.audio.channels.section");
    inputPicker_ = makePicker("inputPicker", this);
    // The entry's index is the channel number counted from zero: picking "2" sends 1.
    connect(inputPicker_, &QComboBox::activated, &devices_, &AudioDeviceManager::setInputChannel);
    outputPicker_ = makePicker("outputPicker", this);
    // The index counts pairs, not channels: picking "3+4" sends 1.
    connect(outputPicker_, &QComboBox::activated, &devices_, &AudioDeviceManager::setOutputPair);
    rows->addWidget(makeLabelledRow("settings.audio.channels.input", inputPicker_));
    rows->addWidget(makeLabelledRow("settings.audio.channels.output", outputPicker_));
    rows->addWidget(makeHelpLine("settings.audio.channels.help"));
    rows->addWidget(new BrandLineRule(this));
    // Each makeValueRow() call sets the label pointer passed to it, so the object names further
    // down can only be given after these rows exist.
    rows->addWidget(makeValueRow("settings.audio.diagnostic.device", deviceValue_));
    rows->addWidget(makeValueRow("settings.audio.diagnostic.system_inputs", systemInputsValue_));
    rows->addWidget(makeValueRow("settings.audio.diagnostic.engine_inputs", engineInputsValue_));
    rows->addWidget(makeValueRow("settings.audio.diagnostic.selected_channel", selectedChannelValue_));
    rows->addWidget(makeValueRow("settings.audio.diagnostic.rate", rateValue_));
    rows->addWidget(makeValueRow("settings.audio.diagnostic.status", statusValue_));
    hostError_ = makeNote(BrandColor::warning(), this);
    hostError_->setObjectName(QStringLiteral("hostError"));
    rows->addWidget(hostError_);
    level_ = new InputLevelMeter(this);
    rows->addWidget(makeLabelledRow("settings.audio.diagnostic.level", level_));
    channelWarning_ = makeNote(BrandColor::warning(), this);
    channelWarning_->setObjectName(QStringLiteral("channelWarning"));
    // This text is fixed; showDiagnostics() only shows or hides it.
    channelWarning_->setText(localized("settings.audio.diagnostic.channel_unreachable"));
    rows->addWidget(channelWarning_);
    deviceValue_->setObjectName(QStringLiteral("deviceValue"));
    engineInputsValue_->setObjectName(QStringLiteral("engineInputsValue"));
    statusValue_->setObjectName(QStringLiteral("statusValue"));
}

void AudioSettingsTab::showDevices()
{
    devicePicker_->clear();
    devicePicker_->addItem(localized("settings.audio.default"),
                           QString::fromLatin1(AudioDeviceManager::defaultUID));
    // The separator is added only when devices follow it, so the default entry does not end in a
    // stray line.
    if (!devices_.availableDevices().empty())
        devicePicker_->insertSeparator(devicePicker_->count());
    for (const auto& device : devices_.availableDevices())
        devicePicker_->addItem(QString::fromStdString(device.name), QString::fromStdString(device.uid));
    const auto& active = devices_.activeDeviceUID();
    // The picker shows the device in force, which may differ from the chosen one. findData() gives
    // -1 for a uid that is not listed, and max() turns that into 0, the default entry.
    devicePicker_->setCurrentIndex(std::max(devicePicker_->findData(QString::fromStdString(active)), 0));

    const auto& chosen = devices_.selectedDeviceUID();
    // The note appears while the chosen device is not the one in force, and names the chosen one
    // by its uid.
    absentNote_->setVisible(chosen != active);
    absentNote_->setText(localizedFormat("settings.audio.device.absent", {chosen}));
    showDiagnostics();
}

void AudioSettingsTab::showChannels()
{
    fill(*inputPicker_, inputChannelChoices(devices_.inputChannelCount(), devices_.selectedInputChannel()));
    fill(*outputPicker_,
         outputPairChoices(devices_.outputChannelCount(), devices_.selectedOutputPairIndex()));
    // The diagnostics repeat the input count and the selected channel, so they are redrawn along
    // with the pickers.
    showDiagnostics();
}

void AudioSettingsTab::showDiagnostics()
{
    const auto& active = devices_.activeDeviceUID();
    const auto& available = devices_.availableDevices();
    const auto device = std::find_if(available.begin(), available.end(),
                                     [&](const AudioDevice& candidate) { return candidate.uid == active; });
    // The default entry has its own text; a listed device shows its name, and an active uid
    // missing from the list is shown as it is.
    const QString name = active == AudioDeviceManager::defaultUID ? localized("settings.audio.default")
                         : device != available.end()              ? QString::fromStdString(device->name)
                                                                  : QString::fromStdString(active);
    // A long name is cut in the middle, keeping its start and end readable; the tooltip carries it
    // whole.
    deviceValue_->setText(deviceValue_->fontMetrics().elidedText(name, Qt::ElideMiddle, deviceNameWidth));
    deviceValue_->setToolTip(name);
    systemInputsValue_->setText(number(devices_.inputChannelCount()));
    const int engineInputs = devices_.engineInputChannels();
    // A count below 1 is shown as a dash, not as a number.
    engineInputsValue_->setText(engineInputs < 1 ? QStringLiteral("—") : number(engineInputs));
    // Channels are stored from zero and shown from one, as in the picker: a stored 0 reads 1.
    selectedChannelValue_->setText(number(devices_.selectedInputChannel() + 1));
    // With 1 engine input, stored channel 1 (shown as 2) raises the warning and channel 0 does
    // not. Without a positive engine count there is nothing to compare with, so the warning stays
    // hidden.
    channelWarning_->setVisible(engineInputs > 0 && devices_.selectedInputChannel() >= engineInputs);

    const auto& host = host_.host();
    // The rate is cut to a whole number for the text, and only a running host has one to show.
    rateValue_->setText(host.isRunning() ? localizedFormat("settings.audio.diagnostic.rate.value",
                                                           {static_cast<std::int64_t>(host.sampleRate())})
                                         : QStringLiteral("—"));
    const auto& error = host_.lastError();
    // Running is tested first, so an error the host still holds does not make a working stream
    // read as failed.
    statusValue_->setText(localized(host.isRunning() ? "settings.audio.status.running"
                                    : error          ? "settings.audio.status.failed"
                                                     : "settings.audio.status.stopped"));
    // The same rule applies to the detail line: an error is visible only while the host is not
    // running.
    hostError_->setVisible(!host.isRunning() && error);
    if (error)
        hostError_->setText(
            localizedFormat("settings.audio.status.error", {localizedAudioHostError(error).toStdString()}));
}

void AudioSettingsTab::reload()
{
    // A running amplifier reopens the stream itself and comes back on; otherwise only the
    // shared stream is opened again, without switching the amplifier on.
    if (PedalboardEngine* engine = PedalboardEngine::shared(); engine && engine->isRunning())
        engine->restart();
    else
        host_.start();
    // A start that fails may leave the running state as it was, so the figures are redrawn here
    // without relying on a signal.
    showDiagnostics();
}

void AudioSettingsTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Polling begins with the page on screen, so a hidden page takes no peaks from the host.
    levelTimer_.start(levelIntervalMilliseconds);
}

void AudioSettingsTab::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    levelTimer_.stop();
    // The meter is emptied after the timer stops, so the page does not come back with an old
    // level.
    level_->setPeak(0);
}

} // namespace qv
