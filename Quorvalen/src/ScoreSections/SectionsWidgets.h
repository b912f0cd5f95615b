#pragma once

class QHBoxLayout;
class QWidget;

namespace qv {

// A hairline filled with the design's line colour: a divider `width` wide and `height`
// high; 0 leaves that side free to stretch. [main thread]
QWidget* designRule(QWidget* parent, int width, int height);

// A row of the sections editor's detail pane: no margins, 8 points between its items.
QHBoxLayout* sectionsDetailRow(QWidget* row);

} // namespace qv
