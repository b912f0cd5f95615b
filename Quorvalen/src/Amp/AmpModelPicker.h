#pragma once

#include "QuorvalenModels/Effects/AmpModel.h"

#include <QFrame>

#include <functional>

namespace qv {

// The popover of the head's model badge: a title with a close button, then one row per
// amplifier model with its name, era and description; the current model's row is
// tinted and ticked. Choosing a row (the current one too) reports it and closes.
// [main thread]
class AmpModelPicker : public QFrame {
    Q_OBJECT

public:
    AmpModelPicker(AmpModel current, std::function<void(AmpModel)> choose, QWidget* parent = nullptr);

    QWidget* row(AmpModel model) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Row;
    std::vector<QWidget*> rows_;
};

} // namespace qv
