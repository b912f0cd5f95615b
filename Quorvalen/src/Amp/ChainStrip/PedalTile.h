#pragma once

#include "Pedals/PedalSpec.h"

#include "Plugins/SpokenParts.h"
#include "Plugins/TileAccessibility.h"

#include <QWidget>

namespace qv {

// A switched-on pedal in the chain strip: a power button in the pedal's accent colour (switches it
// off) and its title and nickname (opens the pedal window on it). To assistive technology both
// are buttons, in a group that keeps the tile's named actions. [main thread]
class PedalTile : public QWidget, public TileAccessibility, public SpokenParts {
    Q_OBJECT

public:
    explicit PedalTile(const PedalSpec& pedal, QWidget* parent = nullptr);

    const PedalSpec& pedal() const { return pedal_; }
    QRectF powerRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    std::vector<SpokenPart> spokenParts() override;

signals:
    void switchOffRequested();
    void pedalWindowRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const PedalSpec& pedal_;
};

} // namespace qv
