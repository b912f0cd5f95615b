#pragma once

#include <vector>

class QLayout;
class QWidget;

namespace qv {

// Qt puts a widget made after its window was built at the end of the window's Tab
// chain, wherever it shows: these put such widgets back where a reader expects them.
// [main thread]
namespace TabChain {

// The Tab stops of `widget` and its children, in the order Tab visits them.
std::vector<QWidget*> stops(QWidget& widget);

// Moves `moved`, keeping their order, to just after `after` in its window's Tab chain.
void putAfter(QWidget& after, const std::vector<QWidget*>& moved);

// The Tab stop before `stop` in its window's chain, if another comes before it.
QWidget* stopBefore(QWidget& stop);

// Threads the Tab stops of the widgets `layout` lays out (nested layouts walked) in the order
// they stand there, where the first of them stood in the window's Tab chain.
void followLayout(QLayout& layout);

} // namespace TabChain

} // namespace qv
