/*
 * Walks the accessibility tree recursively, comparing the screen rectangles of each pair of shown
 * siblings and collecting the pairs whose child order contradicts their layout.
 */
#include "ReadingOrderCheck.h"

#include <QAccessible>
#include <QRect>

namespace qv::test {

std::vector<std::string> readAgainstTheLayout(QAccessibleInterface* container)
{
    std::vector<std::string> found;
    std::vector<QAccessibleInterface*> shown;
    for (int i = 0; i < container->childCount(); ++i)
        if (QAccessibleInterface* child = container->child(i);
            child && !child->state().invisible && !child->rect().isEmpty())
            shown.push_back(child);
    for (std::size_t later = 0; later < shown.size(); ++later) {
        const QRect b = shown[later]->rect();
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            const QRect a = shown[earlier]->rect();
            // QRect's bottom and right edges are inclusive: with `b` spanning rows 0 to 9 and `a`
            // 10 to 19, 9 < 10 makes `b` above, and they share no line.
            const bool above = b.bottom() < a.top();
            const bool sameLine = b.top() <= a.bottom() && a.top() <= b.bottom();
            if (above || (sameLine && b.right() < a.left()))
                found.push_back(shown[later]->text(QAccessible::Name).toStdString() + " before "
                                + shown[earlier]->text(QAccessible::Name).toStdString());
        }
        // Only the kept children are entered, so nothing below an invisible or empty-sized one is
        // compared.
        for (const std::string& deeper : readAgainstTheLayout(shown[later]))
            found.push_back(deeper);
    }
    return found;
}

} // namespace qv::test
