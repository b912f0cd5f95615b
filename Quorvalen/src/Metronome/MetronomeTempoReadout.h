#pragma once

#include "Shell/Views/TokenLabel.h"

namespace qv {

// The header's tempo: a whole number in monospaced digits, so the readout keeps its width
// and its digits keep their places while the tempo changes. [main thread]
class MetronomeTempoReadout : public TokenLabel {
    Q_OBJECT

public:
    explicit MetronomeTempoReadout(QWidget* parent = nullptr);

    // The width of one digit.
    int cellWidth() const;
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace qv
