#pragma once

#include "PedalWindow/ChainDrag.h"

#include <QPixmap>
#include <QWidget>

namespace qv {

// The lifted copy of a dragged item: a picture of it, a little larger, with a shadow, kept at the
// offset where it was gripped from the pointer. It never takes the pointer and is hidden from
// assistive technology. Lives in an overlay of the drag host's pointer space. [main thread]
class HeldPedal : public QWidget {
    Q_OBJECT

public:
    explicit HeldPedal(QWidget* parent = nullptr);

    // Shows a picture of `item` (none: nothing) and places it for the hand.
    void carry(QWidget* item);
    void follow(const PedalHand& hand);
    void drop();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

} // namespace qv
