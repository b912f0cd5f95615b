#pragma once

#include <string>
#include <vector>

class QAccessibleInterface;

namespace qv::test {

// The elements under `container`, at every depth, that a screen reader meets after an element
// of the same container they stand before on screen: wholly above it, or on its line and wholly
// to its left. Each is "name before name"; none when the reading follows what is seen.
std::vector<std::string> readAgainstTheLayout(QAccessibleInterface* container);

} // namespace qv::test
