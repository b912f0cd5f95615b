#pragma once

#include "QuorvalenModels/Notation/NotatedDuration.h"

#include <QColor>
#include <QWidget>

class QPainter;

namespace qv {

/// One note figure or rest of a written duration, drawn with paths: the label of the
/// editor's duration buttons. Everything scales with `unit`; the glyph is 4.2 by 5.4
/// units, its content centred. [main thread]
class FigureGlyph : public QWidget {
public:
    struct Style {
        double unit = 10;
        QColor tint = Qt::black;
        bool roundHead = false;
    };

    FigureGlyph(NotatedDuration duration, bool isRest, Style style, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    /// Draws the figure in a canvas of `size`.
    static void draw(QPainter& painter, QSizeF size, const NotatedDuration& duration, bool isRest,
                     const Style& style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NotatedDuration duration_;
    bool isRest_;
    Style style_;
};

} // namespace qv
