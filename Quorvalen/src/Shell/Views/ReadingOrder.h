#pragma once

class QLayout;
class QWidget;

namespace qv {

// A screen reader walks a widget's children in the order they were made. This puts the
// children that `layout` places (nested layouts included) in the order the layout stands
// in, so a view read aloud follows what is seen, whatever order its parts were made in.
// Children outside the layout keep their places before them. [main thread]
void followLayoutOrder(QLayout& layout);
void followLayoutOrder(QWidget& widget);

} // namespace qv
