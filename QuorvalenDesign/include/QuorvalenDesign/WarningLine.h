#pragma once

#include "QuorvalenDesign/BrandColor.h"

#include <QLabel>

#include <string>

namespace qv {

// A failure told in one caption line, led by a warning triangle in the line's colour; the
// text wraps under itself, never under the symbol. The symbol is drawn, not a text glyph, so
// it looks the same whatever fonts the system has. [main thread]
class WarningLine : public QLabel {
    Q_OBJECT

public:
    struct Look {
        // "exclamationmark.triangle" (outlined) or "exclamationmark.triangle.fill".
        std::string symbol = "exclamationmark.triangle";
        // The symbol's side in points, and the space between it and the text.
        double symbolSize = 11;
        double spacing = 5;
        BrandColor color = BrandColor::warning();
    };

    explicit WarningLine(QWidget* parent = nullptr);
    WarningLine(Look look, QWidget* parent = nullptr);

    // The room the symbol takes before the text: the left margin a caller keeps.
    int symbolRoom() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    Look look_;
};

} // namespace qv
