#include "Settings/SettingsView.h"

#include "Audio/AudioDeviceManager.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "Settings/AppearanceSettingsTab.h"
#include "Settings/AudioSettingsTab.h"
#include "Settings/GeneralSettingsTab.h"
#include "Settings/PaletteManager.h"
#include "Shell/Localization/Localizer.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace qv {

SettingsView::SettingsView(AppState& appState, DefaultsStore& defaults, AudioDeviceManager& devices,
                           AudioHostService& host, QWidget* parent)
    : QWidget(parent), devices_(devices), tabs_(new QTabWidget(this))
{
    setFixedSize(width, height);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    tabs_->setDocumentMode(true);
    tabs_->addTab(new GeneralSettingsTab(appState, defaults), localized("settings.tab.general"));
    tabs_->addTab(new AudioSettingsTab(devices, host), localized("settings.tab.audio"));
    tabs_->addTab(new AppearanceSettingsTab(defaults, PaletteManager::of(defaults)),
                  localized("settings.tab.appearance"));
    applyTint();
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this, &SettingsView::applyTint);
}

void SettingsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    devices_.refreshDevices();
}

void SettingsView::applyTint()
{
    QPalette colors = palette();
    colors.setColor(QPalette::Highlight, BrandColor::brass().color(this));
    setPalette(colors);
}

void SettingsView::showSection(Section section)
{
    tabs_->setCurrentIndex(static_cast<int>(section));
}

} // namespace qv
