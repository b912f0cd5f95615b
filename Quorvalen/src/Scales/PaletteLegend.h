#pragma once

#include <QWidget>

namespace qv {

class FirstFitLayout;
class PaletteManager;

// The key to the degree colours: root, third, fifth, seventh and the other scale
// tones, in a row when it fits, else in a column. Recolours with the palette.
// [main thread]
class PaletteLegend : public QWidget {
    Q_OBJECT

public:
    explicit PaletteLegend(PaletteManager& palette, QWidget* parent = nullptr);

    FirstFitLayout* arrangement() const { return layout_; }

private:
    FirstFitLayout* layout_;
};

} // namespace qv
