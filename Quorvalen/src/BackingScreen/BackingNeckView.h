#pragma once

#include "BackingScreen/BackingNeckModel.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QWidget>

namespace qv {

class PaletteManager;

// The bass neck of the playing fretboard, always in the dark colours: board, frets,
// strings and numbers, a marker per scale tone labelled and coloured by the display, and
// rings over the bass-line notes. Drawn at its base width and scaled as a whole; a content
// equal to the one shown redraws nothing. A screen reader reads it as one picture, "Bass
// neck", with the scale it shows as its value. [main thread]
class BackingNeckView : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    BackingNeckView(PaletteManager& palette, QWidget* parent = nullptr);

    const BackingNeckContent& content() const { return content_; }
    // False when the content equals the one shown (nothing is redrawn).
    bool setContent(const BackingNeckContent& content);
    double scale() const { return scale_; }
    void setScale(double scale);

    QSize sizeHint() const override;

    // The name of the scale shown, told as the neck's value; empty without one.
    void setSpokenScale(const QString& scale) { spokenScale_ = scale; }
    QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }
    QString accessibleValue() const override { return spokenScale_; }

    // Where a string's name is written, in the neck's unscaled points: beside the nut, on the
    // side away from the frets, ending clear of the widest mark an open string takes (a
    // root's ring).
    static QRectF stringNameBox(const BackingNeckGeometry& neck, int string);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintBoard(QPainter& painter, const BackingNeckGeometry& neck) const;
    void paintNumbers(QPainter& painter, const BackingNeckGeometry& neck) const;
    void paintMarkers(QPainter& painter, const BackingNeckGeometry& neck) const;
    void paintBassMarks(QPainter& painter, const BackingNeckGeometry& neck) const;

    PaletteManager& palette_;
    BackingNeckContent content_{};
    double scale_ = 1;
    QString spokenScale_;
};

} // namespace qv
