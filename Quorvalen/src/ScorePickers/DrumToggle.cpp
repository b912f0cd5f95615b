/*
 * Binds a toggle button to a flag held elsewhere: a click writes the opposite of the bound value,
 * then the face is set from what the binding returns.
 */
#include "ScorePickers/DrumToggle.h"

#include "Shell/Localization/Localizer.h"

namespace qv {

DrumToggle::DrumToggle(PickerBinding<bool> binding, QWidget* parent)
    : BrandToggle("circle", std::string("checkmark.circle.fill"), localized("scores.drums.toggle"),
                  binding.get(), parent),
      binding_(std::move(binding))
{
    setObjectName(QStringLiteral("drumToggle"));
    setToolTip(localized("scores.drums.help"));
    connect(this, &QAbstractButton::clicked, this, [this] {
        binding_.set(!binding_.get());
        refresh();
    });
}

void DrumToggle::refresh()
{
    setOn(binding_.get());
}

} // namespace qv
