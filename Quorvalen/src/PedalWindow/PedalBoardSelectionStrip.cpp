/*
 * Shows the pedal's title and on state in one label beside a remove button. The constructor and
 * setPedal() both build the label through text(), so its form stays the same, while the remove
 * callback is handed over once and kept.
 */
#include "PedalWindow/PedalBoardSelectionStrip.h"

#include "Pedals/PedalSpec.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QHBoxLayout>
#include <QLabel>

namespace qv {

QString PedalBoardSelectionStrip::text(const PedalSpec& spec, bool isOn)
{
    return spec.design.title.toUpper() + QStringLiteral(" · ")
           + localized(isOn ? "a11y.enabled" : "a11y.disabled");
}

PedalBoardSelectionStrip::PedalBoardSelectionStrip(const PedalSpec& spec, bool isOn,
                                                   std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent),
      label_(new TokenLabel(text(spec, isOn),
                            BrandType::font(BrandType::caption().size, BrandWeight::semibold),
                            BrandColor::textSecondary(), this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(12);
    row->addWidget(label_);
    row->addStretch();
    auto* remove = new BrandButton(BrandButtonKind::quiet, localized("pedalwindow.board.remove"), this);
    // Calling an empty std::function throws, so with an empty callback a click does nothing.
    // setPedal() leaves the callback as it is, so the callback itself must find out which pedal is
    // meant when the click comes.
    connect(remove, &QAbstractButton::clicked, this, [onRemove = std::move(onRemove)] {
        if (onRemove)
            onRemove();
    });
    row->addWidget(remove);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PedalBoardSelectionStrip::setPedal(const PedalSpec& spec, bool isOn)
{
    label_->setText(text(spec, isOn));
}

QString PedalBoardSelectionStrip::shownText() const
{
    return label_->text();
}

} // namespace qv
