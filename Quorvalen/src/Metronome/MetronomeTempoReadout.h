#pragma once

#include "Shell/Views/TokenLabel.h"

namespace qv {

// The header's tempo: a whole number whose digits each sit in a cell as wide as the
// widest digit, so the readout keeps its width and its digits keep their places while
// the tempo changes. [main thread]
class MetronomeTempoReadout : public TokenLabel {
    Q_OBJECT

public:
    explicit MetronomeTempoReadout(QWidget* parent = nullptr);

    // The width of one character cell.
    int cellWidth() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace qv
