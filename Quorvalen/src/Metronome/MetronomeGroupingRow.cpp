/*
 * Shows the beat grouping of a time signature in a menu button and passes a picked grouping on as
 * a new signature. setSignature rebuilds label and entries; a pick goes to the write callback
 * alone, so the row follows when setSignature is called again.
 */
#include "Metronome/MetronomeGroupingRow.h"

#include "Metronome/MetronomeControls.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include <QBoxLayout>
#include <QMenu>

namespace qv {

MetronomeGroupingRow::MetronomeGroupingRow(Write write, QWidget* parent)
    : QWidget(parent), write_(std::move(write)), menu_(new MetronomeMenuButton(this))
{
    menu_->setAccessibleName(localized("scores.signature.grouping"));
    menu_->setMenu(new QMenu(menu_));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // Hidden from assistive technology, since the button carries the same words as its name.
    column->addWidget(metronomeHeader("scores.signature.grouping", false, this));
    column->addWidget(menu_, 0, Qt::AlignLeft);
}

std::vector<int> MetronomeGroupingRow::shownGrouping(const TimeSignature& signature)
{
    return signature.grouping().value_or(TimeSignature::defaultGrouping(signature.beats(), signature.unit()));
}

// The default grouping is expressed by leaving it out. If 2+2+3 were the default of 7/8, picking
// it would give plain 7/8, while 3+2+2 would be carried explicitly.
TimeSignature MetronomeGroupingRow::withGrouping(const TimeSignature& signature,
                                                 const std::vector<int>& grouping)
{
    if (grouping == TimeSignature::defaultGrouping(signature.beats(), signature.unit()))
        return {signature.beats(), signature.unit()};
    return {signature.beats(), signature.unit(), grouping};
}

void MetronomeGroupingRow::setSignature(const TimeSignature& signature)
{
    signature_ = signature;
    setVisible(signature.hasGroupingChoices());
    const std::vector<int> shown = shownGrouping(signature);
    const QString label = QString::fromStdString(TimeSignature::groupingLabel(shown));
    menu_->setText(label);
    menu_->updateGeometry();
    QMenu* menu = menu_->menu();
    // Clearing also deletes the old entries the menu owns, and their connections with them. It
    // comes before the early return, so a hidden row keeps no outdated choices.
    menu->clear();
    if (!signature.hasGroupingChoices())
        return;
    for (const std::vector<int>& grouping : signature.groupingChoices()) {
        QAction* entry = menu->addAction(QString::fromStdString(TimeSignature::groupingLabel(grouping)));
        entry->setCheckable(true);
        entry->setChecked(grouping == shown);
        // The grouping is captured by copy because the loop's reference ends with the loop;
        // signature_ is read at the time of the pick.
        connect(entry, &QAction::triggered, this,
                [this, grouping] { write_(withGrouping(signature_, grouping)); });
    }
}

} // namespace qv
