#include "ScoreSections/SectionsWidgets.h"

#include "QuorvalenDesign/BrandColor.h"

#include <QHBoxLayout>
#include <QWidget>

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

} // namespace qv
