#pragma once

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandGlyphs.h"

#include <QTimer>

namespace qv {

// A small turning arc beside a text that says work is under way, in the secondary text
// colour unless tinted. It turns only while it is shown, so a hidden spinner costs no
// timer. [main thread]
class BusySpinner : public BrandGlyph {
    Q_OBJECT
public:
    explicit BusySpinner(double diameter = 12, QWidget* parent = nullptr);

    void setTint(const BrandColor& tint);
    bool isSpinning() const { return turn_.isActive(); }
    // Degrees of the arc's start, advanced at every tick.
    int angle() const { return angle_; }

protected:
    void paintGlyph(QPainter& painter, const QRectF& box) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer turn_;
    int angle_ = 0;
    BrandColor tint_ = BrandColor::textSecondary();
};

} // namespace qv
