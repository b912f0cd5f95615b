#pragma once

#include "BackingScreen/BackingNeckModel.h"

#include <QWidget>

namespace qv {

class BrandSegment;
class BrandToggle;
class PaletteManager;

// The controls under the backing neck: what the markers say, colours by harmonic role, a
// colour of their own for sevenths, and while role colours are on, the legend of the
// palette's colours. [main thread]
class NeckOptionsStrip : public QWidget {
    Q_OBJECT

public:
    NeckOptionsStrip(PaletteManager& palette, QWidget* parent = nullptr);

    void setDisplay(const BackingNeckDisplay& display);
    BrandSegment* labels() const { return labels_; }
    BrandToggle* colors() const { return colors_; }
    BrandToggle* sevenths() const { return sevenths_; }
    QWidget* legend() const { return legend_; }

signals:
    void displayChosen(const BackingNeckDisplay& display);

private:
    BackingNeckDisplay display_{};
    BrandSegment* labels_;
    BrandToggle* colors_;
    BrandToggle* sevenths_;
    QWidget* legend_;
};

} // namespace qv
