#pragma once

#include <QImage>
#include <QPainterPath>
#include <QWidget>

#include <string>

namespace qv {

// Small decorative views borrowed from the parts of a bass neck. All are hidden
// from accessibility. [main thread]

// A decorative view of a fixed size (points): it keeps that size, draws
// antialiased into a box of that size centred in its frame, and is hidden from
// accessibility. Subclasses say what to draw.
class BrandGlyph : public QWidget {
    Q_OBJECT
public:
    QSize sizeHint() const override;

protected:
    BrandGlyph(QSizeF size, QWidget* parent);
    virtual void paintGlyph(QPainter& painter, const QRectF& box) = 0;
    void paintEvent(QPaintEvent* event) final;

private:
    QSizeF size_;
};

// A brass bar with 1 pt corners: the nut and the playhead.
class BrassBar : public BrandGlyph {
    Q_OBJECT
protected:
    BrassBar(double width, double height, QWidget* parent);
    void paintGlyph(QPainter& painter, const QRectF& box) override;
};

// The brass nut: a 4 pt wide bar of the given height.
class BrandNut : public BrassBar {
    Q_OBJECT
public:
    explicit BrandNut(double height, QWidget* parent = nullptr);
};

// The brass playhead: a 3 pt wide bar of the given height.
class BrandFretPlayhead : public BrassBar {
    Q_OBJECT
public:
    explicit BrandFretPlayhead(double height, QWidget* parent = nullptr);
};

// A brass tick followed by a string as wide as the row is offered.
class BrandStringRule : public QWidget {
    Q_OBJECT
public:
    explicit BrandStringRule(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The hand-drawn circle: fourteen wobbling points joined by quadratic curves, left
// open so that the stroke overlaps its start by 30 degrees. May overshoot `rect`
// by up to 7 % of the radius.
QPainterPath brandHandCirclePath(const QRectF& rect);

// An icon drawn as a template (only its shape counts) in a thin ring, lit in the
// music colour when on.
class BrandIconCircle : public BrandGlyph {
    Q_OBJECT
public:
    // `icon` names a symbol (Symbols) or a template image resource (TemplateImage).
    BrandIconCircle(std::string icon, double size, bool isOn, QWidget* parent = nullptr);
    void setOn(bool isOn);
    bool isOn() const { return isOn_; }

protected:
    void paintGlyph(QPainter& painter, const QRectF& ring) override;

private:
    std::string icon_;
    bool isOn_;
};

} // namespace qv
