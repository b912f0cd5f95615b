#include "ScoreSections/SectionsWidgets.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace qv {

QWidget* designRule(QWidget* parent, int width, int height)
{
    auto* rule = new QWidget(parent);
    if (width > 0)
        rule->setFixedWidth(width);
    if (height > 0)
        rule->setFixedHeight(height);
    rule->setAutoFillBackground(true);
    QPalette line = rule->palette();
    line.setColor(QPalette::Window, BrandColor::line().color(parent));
    rule->setPalette(line);
    return rule;
}

QHBoxLayout* sectionsDetailRow(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    return layout;
}

SectionsStepper::SectionsStepper(const QString& text, QWidget* parent) : QWidget(parent)
{
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(0);
    label_ = new QLabel(text, this);
    QFont font = BrandType::font(BrandType::caption());
    font.setWeight(QFont::DemiBold);
    label_->setFont(font);
    label_->setContentsMargins(6, 0, 6, 0);
    layout_->addWidget(label_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SectionsStepper::setButtons(QWidget* minus, QWidget* plus)
{
    layout_->insertWidget(0, minus);
    layout_->addWidget(plus);
}

void SectionsStepper::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(BrandColor::text().color(this, 0.3), 1));
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawRoundedRect(outline, outline.height() / 2, outline.height() / 2);
}

} // namespace qv
