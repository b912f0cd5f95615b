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

    // Sizes the line to its text, as a line standing at its ideal size beside other controls
    // asks: as wide as its one line, up to `width`, and past that wrapped onto at most `lines`
    // lines. Unset, the label's own sizes hold (it takes the width its layout gives).
    void fitText(int width, int lines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    Look look_;
    int fitWidth_ = 0;
    int fitLines_ = 0;
};

} // namespace qv
