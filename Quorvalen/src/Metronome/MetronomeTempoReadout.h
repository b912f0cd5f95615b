#pragma once

#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <cstdint>

namespace qv {

// The header's tempo: a whole number in monospaced digits, so the readout keeps its width
// and its digits keep their places while the tempo changes. [main thread]
class MetronomeTempoReadout : public TokenLabel, public AccessibleControl {
    Q_OBJECT

public:
    explicit MetronomeTempoReadout(QWidget* parent = nullptr);

    // Shows a whole tempo, and speaks it as the readout's value.
    void setTempo(std::int64_t bpm);

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    QString accessibleValue() const override { return spokenValue_; }

    // The width of one digit.
    int cellWidth() const;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    QString spokenValue_;
};

} // namespace qv
