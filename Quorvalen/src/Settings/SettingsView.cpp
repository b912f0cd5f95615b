#include "Settings/SettingsView.h"

#include "Audio/AudioDeviceManager.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/Symbols.h"
#include "Settings/AppearanceSettingsTab.h"
#include "Settings/AudioSettingsTab.h"
#include "Settings/GeneralSettingsTab.h"
#include "Settings/PaletteManager.h"
#include "Settings/SettingsSymbols.h"
#include "Shell/Localization/Localizer.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include <QVBoxLayout>
#include <array>

namespace qv {

namespace {

// The tabs' symbols, in the tabs' order.
constexpr std::array<const char*, 3> tabSymbols{"gear", "speaker.wave.2", "settings.palette"};
constexpr int tabSymbolSize = 16;

} // namespace

SettingsView::SettingsView(AppState& appState, DefaultsStore& defaults, AudioDeviceManager& devices,
                           AudioHostService& host, QWidget* parent)
    : QWidget(parent), devices_(devices), tabs_(new QTabWidget(this))
{
    setFixedSize(width, height);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    tabs_->setDocumentMode(true);
    // Its tab bar takes the keyboard for it; the desktop's bus still offers it as focusable, by
    // the window's name.
    tabs_->setAccessibleName(localized("settings.title"));
    tabs_->addTab(new GeneralSettingsTab(appState, defaults), localized("settings.tab.general"));
    tabs_->addTab(new AudioSettingsTab(devices, host), localized("settings.tab.audio"));
    tabs_->addTab(new AppearanceSettingsTab(defaults, PaletteManager::of(defaults)),
                  localized("settings.tab.appearance"));
    // The tab widget makes its pages before its tab bar: the tabs, above the pages, are read first.
    if (auto* pages = tabs_->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
        tabs_->tabBar()->stackUnder(pages);
    registerSettingsSymbols();
    tabs_->setIconSize(QSize(tabSymbolSize, tabSymbolSize));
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
    // The open tab's symbol takes the tint; the others the secondary text colour.
    const qreal ratio = devicePixelRatioF();
    for (int tab = 0; tab < tabs_->count(); ++tab) {
        QIcon icon;
        const char* name = tabSymbols.at(static_cast<std::size_t>(tab));
        icon.addPixmap(Symbols::pixmap(name, tabSymbolSize, BrandColor::textSecondary().color(this), ratio),
                       QIcon::Normal, QIcon::Off);
        icon.addPixmap(Symbols::pixmap(name, tabSymbolSize, BrandColor::brass().color(this), ratio),
                       QIcon::Normal, QIcon::On);
        tabs_->setTabIcon(tab, icon);
    }
}

void SettingsView::showSection(Section section)
{
    tabs_->setCurrentIndex(static_cast<int>(section));
}

} // namespace qv
