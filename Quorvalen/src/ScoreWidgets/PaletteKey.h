#pragma once

#include "QuorvalenModels/Notation/NotatedDuration.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>
#include <QColor>
#include <QPainterPath>

#include <functional>

namespace qv {

// The square face every palette key is drawn on: 34 points, rounded 8 x 8, accent when
// selected and a fixed mid grey at rest (the grey keeps its value in both appearances, so
// black and ink glyphs stay legible). [main thread]
namespace PaletteKeyFace {

inline constexpr double side = 34;
inline constexpr double corner = 8;
// The disabled key of a control acting on the selection stays on screen, faded.
inline constexpr double disabledOpacity = 0.6;

QColor restGrey();
// The face's outline centred in `bounds`: what is painted and what takes clicks.
QPainterPath shape(const QRectF& bounds);
void paint(QPainter& painter, const QRectF& bounds, bool selected, const QWidget* widget);
// Glyphs are ink on a selected face and black at rest.
QColor glyphInk(bool selected, const QWidget* widget);

} // namespace PaletteKeyFace

// One palette key: a glyph on the key face, a plain button taking clicks anywhere inside
// the rounded face, spoken as a button that is selected while it is lit. [main thread]
class PaletteKey : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    using Glyph = std::function<void(QPainter& painter, const QRectF& face, const QColor& ink)>;

    PaletteKey(Glyph glyph, QWidget* parent = nullptr);

    void setGlyph(Glyph glyph);
    void setOn(bool on);
    bool isOn() const { return on_; }
    void setDisabledOpacity(double opacity);
    double shownOpacity() const { return isEnabled() ? 1.0 : disabledOpacity_; }
    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return on_; }
    bool accessiblePressable() const override { return isEnabled(); }
    void accessiblePress() override { click(); }

    // The glyphs of the editor palette.
    static Glyph figure(const NotatedDuration& figure, bool isRest);
    static Glyph dots(int count);
    static Glyph group(const Tuplet& tuplet);
    static Glyph symbol(const char* name, double size);

protected:
    bool hitButton(const QPoint& position) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    Glyph glyph_;
    bool on_ = false;
    double disabledOpacity_ = PaletteKeyFace::disabledOpacity;
};

} // namespace qv
