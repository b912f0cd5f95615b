#pragma once

#include <QWidget>

#include <optional>

namespace qv {

// The sizes the board's stage blocks share at a scale: their corner radius and how high a block
// stands in a slot of a given height (150 x scale when none is known).
struct StageBlockMetrics {
    static double cornerRadius(double scale);
    static double ampHeight(double scale, std::optional<double> slotHeight);
    static double pluginHeight(double scale, std::optional<double> slotHeight);
};

// The amplifier ("AMP") or cabinet ("CAB") on the board: a dark block with a brass rim, 60 x scale
// wide, at the top of its slot. It has no menu and does not move. [main thread]
class ChainStageBlock : public QWidget {
    Q_OBJECT

public:
    ChainStageBlock(const QString& label, double scale, std::optional<double> height,
                    QWidget* parent = nullptr);

    void setScale(double scale, std::optional<double> height);

    QSize sizeHint() const override;
    // The block's own rectangle, at the top of the slot.
    QRectF blockRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    double scale_;
    std::optional<double> height_;
};

} // namespace qv
