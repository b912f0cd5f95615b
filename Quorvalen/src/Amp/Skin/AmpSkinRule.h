#pragma once

#include "QuorvalenDesign/AmpSkin.h"

#include <QWidget>

namespace qv {

// The divider between the head's knob groups: the skin's dark line, then its light
// line, 1 point each and 100 high. Decorative. [main thread]
class AmpSkinRule : public QWidget {
    Q_OBJECT

public:
    explicit AmpSkinRule(const AmpSkin& skin, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::pair<QColor, QColor> colors_;
};

} // namespace qv
