#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QColorDialog>
#include <QPointer>

#include <functional>

namespace qv {

// A colour swatch in a rounded well. Clicking it opens a colour chooser without
// opacity on the current colour; confirming a colour reports it through
// `colorChosen`. The colour shown is read afresh at every paint, so the swatch
// follows its source without being told.
// [main thread]
class ColorWell : public QAbstractButton {
    Q_OBJECT

public:
    ColorWell(std::function<QColor()> color, const QString& name, QWidget* parent = nullptr);

    QColor color() const { return color_(); }
    // The open chooser, if any.
    QColorDialog* chooser() const { return chooser_; }
    QSize sizeHint() const override;

signals:
    void colorChosen(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void openChooser();

    std::function<QColor()> color_;
    QPointer<QColorDialog> chooser_;
};

} // namespace qv
