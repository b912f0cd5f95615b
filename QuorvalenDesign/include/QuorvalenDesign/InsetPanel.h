#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>

namespace qv {

// A recessed plate behind a group of controls: the fill, a soft dark edge along
// the top and left fading towards the bottom right, and a thin grey rim. Drawn in
// the dark scheme whatever the appearance. [main thread]
class InsetPanel : public QWidget {
    Q_OBJECT
public:
    InsetPanel(QWidget* content, double cornerRadius, double padding, double depth, QColor fill,
               QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double cornerRadius_;
    double depth_;
    QColor fill_;
    QImage edge_;
};

// A straight hairline rule of a given colour, opacity and thickness, centred in
// its space; without a length it spans the space it is offered. [main thread]
class ProDivider : public QWidget {
    Q_OBJECT
public:
    enum class Orientation { horizontal, vertical };

    ProDivider(Orientation orientation, QColor color, double opacity, double thickness,
               std::optional<double> length = std::nullopt, QWidget* parent = nullptr);
    QRectF ruleRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Orientation orientation_;
    QColor color_;
    double thickness_;
    std::optional<double> length_;
};

} // namespace qv
