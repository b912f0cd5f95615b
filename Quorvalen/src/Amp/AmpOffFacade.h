#pragma once

#include <QStringList>
#include <QWidget>

namespace qv {

// A small switched-off amplifier: handle, cabinet with its corner pieces, a control
// panel with the nameplate, dark knobs at zero and an unlit lamp, and a mesh grille.
// Never wider than 620 points; decorative. [main thread]
class AmpOffFacade : public QWidget {
    Q_OBJECT

public:
    // The drawing's widest; its shadow takes some room beside it.
    static constexpr int maximumWidth = 620;

    explicit AmpOffFacade(QStringList knobs, QWidget* parent = nullptr);

    const QStringList& knobs() const { return knobs_; }
    QSize sizeHint() const override;
    // Where the cabinet stands, under the handle and inside the room of its shadow.
    QRectF cabinet() const;
    // The pointer of every knob turns to its first tick, lower left.
    static constexpr double pointerAngle = -135;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList knobs_;
};

} // namespace qv
