#pragma once

#include "Scales/FretboardLayout.h"

#include <QWidget>

namespace qv {

class AppState;
class PaletteManager;
class ScalesPlayer;

// The Scales tab's neck: the selected scale's notes in the selected tuning, scaled
// to the width it is offered (after a margin) by the fretboard size, mirrored for
// left-handed players, and lit where the players sound a note. Always drawn in the
// dark scheme. It takes no pointer input and is spoken as one element with a
// summary. [main thread]
class FretboardView : public QWidget {
    Q_OBJECT

public:
    FretboardView(AppState& state, ScalesPlayer& player, PaletteManager& palette,
                  FretboardGeometry geometry = {}, QWidget* parent = nullptr);

    // The width the tab offers, which the scale is computed from; 0 until known.
    void setAvailableWidth(double width);
    double drawingScale() const;
    const FretboardGeometry& geometry() const { return geometry_; }
    std::vector<FretMarker> markers() const;
    QString summary() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void paintNeck(QPainter& painter, int stringCount, bool leftHanded) const;

    AppState& state_;
    ScalesPlayer& player_;
    PaletteManager& palette_;
    FretboardGeometry geometry_;
    double availableWidth_ = 0;
};

} // namespace qv
