/*
 * Shows the current bend on a palette row and offers the fixed list of choices in its popup. Rows
 * are plain indexes into BendChoices::choices(): chosenRow turns the current bend into one, and
 * pick turns a picked one back into a bend for the callback. pick does not store the bend; that is
 * done by setCurrent.
 */
#include "ScorePickers/BendPicker.h"

#include "ScorePickers/BendChoices.h"
#include "ScorePickers/PickerSymbols.h"
#include "ScoreWidgets/ScoreDropdownList.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/Symbols.h"

#include <algorithm>

namespace qv {

BendPicker::BendPicker(std::function<void(const std::optional<Bend>&)> apply, QWidget* parent)
    : PopoverMenuRow(
        Side::trailing, localized("scores.bend"),
        [](QPainter& painter, const QRectF& box, const QColor& colour) {
            Symbols::paint(painter, "arrow.up.right", box.center(), 11, colour, QFont::Bold);
        },
        parent),
      apply_(std::move(apply))
{
    registerPickerSymbols();
    setObjectName(QStringLiteral("bendPicker"));
    setToolTip(localized("scores.bend.help"));
}

void BendPicker::setCurrent(const std::optional<Bend>& current)
{
    current_ = current;
    setRow(current ? std::optional(BendChoices::displayText(*current)) : std::nullopt, current.has_value());
}

std::optional<std::size_t> BendPicker::chosenRow() const
{
    const auto& choices = BendChoices::choices();
    // Two empty optionals compare equal, so having no bend finds the last row, index 10, without a
    // special case.
    const auto found = std::find(choices.begin(), choices.end(), current_);
    if (found == choices.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - choices.begin());
}

void BendPicker::pick(std::size_t row)
{
    const auto& choices = BendChoices::choices();
    if (row >= choices.size())
        return;
    // Dismissing first is possible because row is a copy and the choices are static, so neither
    // depends on the popup.
    dismiss();
    if (apply_)
        apply_(choices[row]);
}

QWidget* BendPicker::makeChoices()
{
    // Refilled for each new list, so the labels are in the language current at that moment.
    options_.clear();
    for (std::size_t row = 0; row < BendChoices::choices().size(); ++row)
        options_.push_back(
            {QVariant::fromValue(row), BendChoices::choiceLabel(BendChoices::choices()[row]), {}});
    return new ScoreDropdownList(options_, chosenRow(), 220, [this](std::size_t row) { pick(row); });
}

} // namespace qv
