#include "Settings/AppearanceSettingsTab.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "Settings/SettingsForm.h"
#include "Shell/App/DefaultsDesignSettings.h"
#include "Shell/Localization/Localizer.h"

#include <QVBoxLayout>

#include <string>

namespace qv {

namespace {

using Mode = BrandAppearance::Mode;

} // namespace

AppearanceSettingsTab::AppearanceSettingsTab(DefaultsStore& defaults, QWidget* parent)
    : QWidget(parent), defaults_(defaults)
{
    auto* form = SettingsForm::fill(*this, QStringLiteral("guide.start.settings.appearance"));

    auto* rows = form->addSection("settings.appearance.mode.section");
    std::vector<BrandSegment::Option> options;
    for (const Mode mode : {Mode::dark, Mode::light, Mode::system}) {
        const auto raw = BrandAppearance::rawValue(mode);
        const std::string key = "settings.appearance.mode." + std::string(raw);
        options.push_back({QString::fromLatin1(raw.data(), static_cast<int>(raw.size())), localized(key)});
    }
    mode_ = new BrandSegment(localized("settings.appearance.mode.section"), options, QVariant(), this);
    mode_->setObjectName(QStringLiteral("appearanceMode"));
    connect(mode_, &BrandSegment::selected, this, [this](const QVariant& option) {
        DefaultsDesignSettings settings(defaults_);
        const auto mode = BrandAppearance::modeFromRaw(option.toString().toStdString());
        if (!mode)
            return;
        BrandAppearance::storeMode(settings, *mode);
        BrandAppearance::apply(BrandAppearance::storedMode(settings));
        showStoredMode();
    });
    rows->addWidget(mode_);
    rows->addWidget(makeHelpLine("settings.appearance.mode.help"));
    form->finish();
    showStoredMode();
}

void AppearanceSettingsTab::showStoredMode()
{
    // A stored text that is none of the modes marks no segment (and is shown dark).
    const DefaultsDesignSettings settings(defaults_);
    const auto stored = settings.text(BrandAppearance::storageKey).value_or("dark");
    mode_->setSelection(BrandAppearance::modeFromRaw(stored) ? QString::fromStdString(stored) : QVariant());
}

} // namespace qv
