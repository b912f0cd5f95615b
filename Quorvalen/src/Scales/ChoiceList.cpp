/*
 * Builds the list of selectable rows and paints each row by hand. makeChoiceList stacks one row
 * per title in a fixed-width column and turns every click into a call with that row's index. A
 * row's selected state is set at construction and not changed afterwards, so showing another
 * selection takes a new list.
 */
#include "Scales/ChoiceList.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"
#include "Shell/Views/TokenColor.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace qv {

ChoiceListRow::ChoiceListRow(const QString& title, bool isSelected, QWidget* parent)
    : QAbstractButton(parent), isSelected_(isSelected)
{
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ChoiceListRow::sizeHint() const
{
    // The 28 is the 14 px inset on both sides, then 8 px of gap and 11 px for the check mark. The
    // mark's room is counted on unselected rows too, so a 60 px title asks for 107 px either way.
    const QSizeF title = BrandMusicText::size(text(), BrandType::body());
    return {static_cast<int>(std::ceil(title.width() + 28 + 8 + 11)),
            static_cast<int>(std::ceil(title.height() + 14))};
}

void ChoiceListRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isSelected_)
        painter.fillRect(rect(), BrandColor::accent().color(this, 0.12));
    BrandMusicText::Options options;
    if (isSelected_)
        options.weight = BrandWeight::semibold;
    painter.setPen((isSelected_ ? BrandColor::accent() : BrandColor::text()).color(this));
    BrandMusicText::draw(painter, QRectF(14, 0, width() - 28 - 19, height()), text(), BrandType::body(),
                         options);
    if (isSelected_)
        Symbols::paint(painter, "checkmark", QPointF(width() - 14 - 5.5, height() / 2.0), 11,
                       BrandColor::accent().color(this), QFont::Bold);
}

QWidget* makeChoiceList(const std::vector<QString>& titles, int selected, int width,
                        const std::function<void(int)>& choose)
{
    auto* list = new QWidget;
    list->setFixedWidth(width);
    list->setAutoFillBackground(true);
    keepTokenColor(*list, QPalette::Window, BrandColor::surface());
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(0);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        auto* row = new ChoiceListRow(titles[i], static_cast<int>(i) == selected, list);
        const int index = static_cast<int>(i);
        // The callback is copied into the lambda because the caller's reference may be gone by the
        // time a row is clicked.
        QObject::connect(row, &QAbstractButton::clicked, list, [choose, index] { choose(index); });
        column->addWidget(row);
    }
    return list;
}

} // namespace qv
