#include "QuorvalenDesign/AccessibleValueText.h"

#include <algorithm>

namespace qv {

void AccessibleValueText::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString AccessibleValueText::text(int startOffset, int endOffset) const
{
    const QString value = valueText();
    // Offsets past the end, or -1 for the end, as the bus sends them.
    const auto end = static_cast<int>(value.size());
    const int from = std::clamp(startOffset, 0, end);
    const int to = endOffset < 0 ? end : std::clamp(endOffset, from, end);
    return value.mid(from, to - from);
}

int AccessibleValueText::characterCount() const
{
    return static_cast<int>(valueText().size());
}

QString AccessibleValueText::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

void AccessibleValueText::announceChange(QObject* object, const QString& before, const QString& after)
{
    if (before == after || !QAccessible::isActive())
        return;
    // A whole new text: the old one goes and the new one takes its place.
    QAccessibleTextUpdateEvent update(object, 0, before, after);
    QAccessible::updateAccessibility(&update);
}

} // namespace qv
