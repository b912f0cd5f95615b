#pragma once

#include <QStringList>

#include <functional>

namespace qv {

// The chain moves a slot of the board offers assistive technology: "earlier" and "later", each
// named only while it would give an order. Empty (no moves) until the board fills it in.
// [main thread]
struct SlotMoves {
    std::function<bool(int step)> canMove;
    std::function<void(int step)> move;

    // The localised names of the moves possible now, earlier first.
    QStringList names() const;
    // Runs the move of that name; false when it names none possible now.
    bool run(const QString& name) const;
};

} // namespace qv
