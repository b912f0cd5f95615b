/*
 * A button that paints a colour swatch and opens a colour chooser when clicked. It is given a
 * function for its colour instead of a value, and a pick is only emitted as colorChosen(), leaving
 * it to the receiver to store it.
 */
#include "Settings/ColorWell.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/RoundedFrame.h"

#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

constexpr int wellWidth = 44;
constexpr int wellHeight = 24;

} // namespace

ColorWell::ColorWell(std::function<QColor()> color, const QString& name, QWidget* parent)
    : QAbstractButton(parent), color_(std::move(color))
{
    setAccessibleName(name);
    setText(name);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &ColorWell::openChooser);
}

QSize ColorWell::sizeHint() const
{
    return {wellWidth, wellHeight};
}

void ColorWell::openChooser()
{
    // A second click brings the open dialog forward. The dialog deletes itself on closing, so this
    // test relies on chooser_ being null afterwards.
    if (chooser_) {
        chooser_->raise();
        chooser_->activateWindow();
        return;
    }
    // Qt's own chooser, so that it looks and behaves the same on every desktop.
    chooser_ = new QColorDialog(color(), this);
    chooser_->setOption(QColorDialog::DontUseNativeDialog);
    chooser_->setOption(QColorDialog::ShowAlphaChannel, false);
    chooser_->setWindowTitle(text());
    chooser_->setAttribute(Qt::WA_DeleteOnClose);
    // colorSelected comes only when the dialog is accepted, so cancelling emits nothing.
    connect(chooser_, &QColorDialog::colorSelected, this, [this](const QColor& chosen) {
        if (chosen.isValid())
            emit colorChosen(chosen.toRgb());
    });
    chooser_->open();
}

void ColorWell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedFrame(painter, QRectF(rect()), 6.5, BrandColor::well().color(this),
                      BrandColor::line().color(this), 1);
    QPainterPath swatch;
    // Inset by 3.5 on each side: a 44 by 24 well gets a 37 by 17 swatch.
    swatch.addRoundedRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5), 4, 4);
    painter.fillPath(swatch, color());
}

} // namespace qv
