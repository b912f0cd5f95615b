#include "BackingWidgets/BackingDropdown.h"

#include <QuorvalenDesign/AccessibleControl.h>
#include <QuorvalenDesign/BrandSurfaces.h>

#include <QVBoxLayout>

namespace qv {

BackingDropdown::BackingDropdown(const QString& title, std::vector<Option> options, Binding binding,
                                 Look look, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    if (look.showsTitle) {
        caption_ = new BrandSectionLabel(title, this);
        // The field speaks the title: the caption is not read out a second time.
        markAsDecorative(*caption_);
        layout->addWidget(caption_);
    }
    field_ =
        new ScoreDropdown(title, std::move(options), std::move(binding), look.width, look.listWidth, this);
    field_->setCompact(look.compact);
    // A backing field's label shrinks a little before it is cut.
    field_->setShrinksToFit(true);
    field_->setFace(ScoreDropdown::Face::backing);
    layout->addWidget(field_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BackingDropdown::setHelp(const QString& help)
{
    field_->setToolTip(help);
    if (caption_ != nullptr)
        caption_->setToolTip(help);
}

} // namespace qv
