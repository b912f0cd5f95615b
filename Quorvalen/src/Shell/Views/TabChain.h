#pragma once

#include <vector>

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

} // namespace TabChain

} // namespace qv
