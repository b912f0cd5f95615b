#include "Shell/Placeholder/PlaceholderView.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Localization/Localizer.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qv {

PlaceholderView::PlaceholderView(std::string_view titleKey, std::string_view name, QWidget* parent)
    : QWidget(parent)
{
    // The length is passed along because a string_view need not end in a null character.
    setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    auto* title = new QLabel(localized(titleKey), this);
    title->setFont(BrandType::font(BrandType::tabTitle()));
    auto* note = new QLabel(localized("placeholder.coming"), this);
    note->setFont(BrandType::font(BrandType::body()));
    for (QLabel* label : {title, note}) {
        label->setAlignment(Qt::AlignCenter);
        // Only the text colour of the label's own palette is replaced; its other roles stay.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, label == title ? BrandColor::text().color(this)
                                                              : BrandColor::textTertiary().color(this));
        label->setPalette(palette);
    }
    auto* layout = new QVBoxLayout(this);
    // This stretch and its twin at the end share the spare height, which centres the labels
    // vertically.
    layout->addStretch();
    layout->addWidget(title);
    layout->addSpacing(8);
    layout->addWidget(note);
    layout->addStretch();
}

} // namespace qv
