/*
 * Builds the palettes' shared grid and turns a running index into a cell.
 */
#include "ScoreWidgets/PaletteGridColumns.h"

#include <QGridLayout>

namespace qv::PaletteGridColumns {

QGridLayout* make(QWidget* owner)
{
    auto* grid = new QGridLayout(owner);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(spacing);
    grid->setVerticalSpacing(spacing);
    for (int column = 0; column < count; ++column)
        grid->setColumnMinimumWidth(column, width);
    // The extra column past the last key takes all spare width, so the keys stay together.
    grid->setColumnStretch(count, 1);
    return grid;
}

void place(QGridLayout& grid, QWidget* key, int index)
{
    // With five columns, index 7 lands in row 1, column 2.
    grid.addWidget(key, index / count, index % count, Qt::AlignCenter);
}

} // namespace qv::PaletteGridColumns
