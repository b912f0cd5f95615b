/*
 * Builds a title and a note, both children of the view, and stacks them in the middle; the text is
 * looked up once, at construction.
 */
#include "App/Placeholder/PlaceholderView.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include <QVBoxLayout>

namespace qv {

PlaceholderView::PlaceholderView(std::string_view titleKey, std::string_view name, QWidget* parent)
    : QWidget(parent)
{
    // The size is passed along because a string_view need not end in a null character.
    setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    auto* title =
        new TokenLabel(localized(titleKey), BrandType::font(BrandType::tabTitle()), BrandColor::text(), this);
    auto* note = new TokenLabel(localized("placeholder.coming"), BrandType::font(BrandType::body()),
                                BrandColor::textTertiary(), this);
    for (QLabel* label : {title, note})
        label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    // This stretch and the equal one at the end share the spare height, which keeps the two labels
    // vertically centred.
    layout->addStretch();
    layout->addWidget(title);
    layout->addSpacing(8);
    layout->addWidget(note);
    layout->addStretch();
}

} // namespace qv
