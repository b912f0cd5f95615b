/*
 * Builds a row of chips, one for each category the controller shows, and marks the chosen one. A
 * click is only reported through onSelect; the code here moves the mark in setChosen, which the
 * owner calls. Label fonts and colours are also set there, so the row needs one such call after it
 * is built.
 */
#include "PedalWindow/CategoryChips.h"

#include "PedalWindow/PedalWindowController.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Views/TokenColor.h"

#include <QHBoxLayout>
#include <QLabel>

namespace qv {

CategoryChips::CategoryChips(std::function<void(PedalCategory)> onSelect, QWidget* parent) : QWidget(parent)
{
    setAccessibleName(localized("pedalwindow.category"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (const PedalCategory category : PedalWindowController::shownCategories()) {
        auto* label = new QLabel(PedalWindowController::categoryName(category));
        label->setContentsMargins(10, 6, 10, 6);
        // Inside a button a label would otherwise take the button's text colour.
        label->setForegroundRole(QPalette::WindowText);
        auto* chip = new BrandChoice(label, false, this);
        chip->setAccessibleName(label->text());
        // The chip speaks for its label.
        markAsDecorative(*label);
        chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The callback is copied into each connection, since the parameter is gone once the
        // constructor returns.
        connect(chip, &QAbstractButton::clicked, this, [onSelect, category] { onSelect(category); });
        chips_[category] = chip;
        row->addWidget(chip);
    }
    reportQuickHelpHover(this, "guide.amp.pedals.categories");
}

BrandChoice* CategoryChips::chip(PedalCategory category) const
{
    const auto found = chips_.find(category);
    // Null for a category that has no chip.
    return found == chips_.end() ? nullptr : found->second;
}

// Goes over all the chips, so the former choice is cleared in the same pass. A category without a
// chip leaves none marked.
void CategoryChips::setChosen(PedalCategory category)
{
    for (const auto& [candidate, chip] : chips_) {
        const bool chosen = candidate == category;
        chip->setChosen(chosen);
        // The label is found by searching the chip's children, so it must stay inside the chip and
        // be its first QLabel.
        auto* label = chip->findChild<QLabel*>();
        label->setFont(
            BrandType::font(BrandType::caption().size, chosen ? BrandWeight::semibold : BrandWeight::medium));
        keepTokenColor(*label, QPalette::WindowText,
                       chosen ? BrandColor::text() : BrandColor::textSecondary());
    }
}

} // namespace qv
