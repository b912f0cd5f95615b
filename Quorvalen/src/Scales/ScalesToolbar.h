#pragma once

#include <QWidget>

namespace qv {

class AppState;
class BrandSegment;
class BrandToggle;

// The options of the Scales tab under the neck: what the markers show, and the
// degree colours, seventh chords, fingering box and chord explorer toggles.
// [main thread]
class ScalesToolbar : public QWidget {
    Q_OBJECT

public:
    explicit ScalesToolbar(AppState& state, QWidget* parent = nullptr);

    BrandSegment* displaySegment() const { return display_; }
    BrandToggle* colorsToggle() const { return colors_; }
    BrandToggle* chordExplorerToggle() const { return chordExplorer_; }

private:
    void refresh();

    AppState& state_;
    BrandSegment* display_;
    BrandToggle* colors_;
    BrandToggle* sevenths_;
    BrandToggle* fingering_;
    BrandToggle* chordExplorer_;
};

} // namespace qv
