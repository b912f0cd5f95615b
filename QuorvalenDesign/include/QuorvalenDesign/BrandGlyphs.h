#pragma once

#include <QImage>
#include <QPainterPath>
#include <QWidget>

#include <string>

namespace qv {

// Small decorative views borrowed from the parts of a bass neck. All are hidden
// from accessibility. [main thread]

// The brass nut: a 4 pt wide bar of the given height.
class BrandNut : public QWidget {
    Q_OBJECT
public:
    explicit BrandNut(double height, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double height_;
};

// The brass playhead: a 3 pt wide bar of the given height.
class BrandFretPlayhead : public QWidget {
    Q_OBJECT
public:
    explicit BrandFretPlayhead(double height, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double height_;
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
class BrandIconCircle : public QWidget {
    Q_OBJECT
public:
    // `icon` names a symbol (Symbols) or a template image resource (TemplateImage).
    BrandIconCircle(std::string icon, double size, bool isOn, QWidget* parent = nullptr);
    void setOn(bool isOn);
    bool isOn() const { return isOn_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string icon_;
    double size_;
    bool isOn_;
};

} // namespace qv
