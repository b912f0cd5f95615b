#pragma once

#include "ScorePickers/PopoverMenuRow.h"

#include "QuorvalenModels/Score/Articulation.h"

#include <functional>

namespace qv {

// Draws an articulation's marks centred in `box`, every measure a multiple of `unit`;
// a plain articulation is a faint dashed line. [main thread]
void paintArticulation(QPainter& painter, const QRectF& box, const Articulation& articulation, double unit,
                       const QColor& tint);

// The palette row that sets the articulation of the selected notes: attack and length
// chosen apart in its popup, and a button that clears both. [main thread]
class ArticulationPicker : public PopoverMenuRow {
    Q_OBJECT

public:
    ArticulationPicker(std::function<void(const Articulation&)> apply, QWidget* parent = nullptr);

    void setCurrent(const Articulation& current);
    const Articulation& current() const { return current_; }

protected:
    QWidget* makeChoices() override;

private:
    void choose(const Articulation& articulation);

    std::function<void(const Articulation&)> apply_;
    Articulation current_;
};

} // namespace qv
