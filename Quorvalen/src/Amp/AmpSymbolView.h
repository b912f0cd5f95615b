#pragma once

#include <QWidget>

#include <string>

namespace qv {

struct BrandColor;

// A symbol of the design's table in a colour token, `size` points square. Decorative:
// the text beside it speaks for it. [main thread]
class AmpSymbolView : public QWidget {
    Q_OBJECT

public:
    AmpSymbolView(std::string symbol, double size, const BrandColor& color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbol_;
    double size_;
    const BrandColor& color_;
};

} // namespace qv
