/*
 * Shows one plug-in name with a loaded mark, a spinner or a load button. setStatus() is the hub:
 * it stores the state, sets the tooltip and runs the timer that turns the spinner, while painting,
 * accessibility and clicks read that state. A click or the spoken action only emits loadRequested;
 * the row looks the same until setStatus() is called with the new state.
 */
#include "Plugins/CatalogueRow.h"

#include "Plugins/SpokenPartsAccessible.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QMouseEvent>
#include <QPainter>

namespace qv {

CatalogueRow::CatalogueRow(const QString& name, const QString& maker, bool isLoaded, bool isLoading,
                           QWidget* parent)
    : QWidget(parent), name_(name), isLoaded_(!isLoaded), isLoading_(isLoading)
{
    SpokenPartsAccessible::install<CatalogueRow>();
    setFixedHeight(26);
    // Integer division gives 83 ms; twelve steps of 30 degrees make a full turn in about a second.
    spin_.setInterval(1000 / 12);
    connect(&spin_, &QTimer::timeout, this, [this] {
        spinAngle_ = (spinAngle_ + 30) % 360;
        update();
    });
    setAccessibleName(name + QStringLiteral(", ") + maker);
    // isLoaded_ was initialised to the opposite of isLoaded, so this call cannot leave early and
    // the tooltip and timer get set.
    setStatus(isLoaded, isLoading);
}

void CatalogueRow::setStatus(bool isLoaded, bool isLoading)
{
    if (isLoaded == isLoaded_ && isLoading == isLoading_)
        return;
    isLoaded_ = isLoaded;
    isLoading_ = isLoading;
    setToolTip(canLoad() ? localizedFormat("a11y.plugins.load.label", {name_.toStdString()}) : QString());
    // Loaded wins over loading, as in paintEvent, so the timer runs only in the state that draws
    // the spinner.
    if (isLoading_ && !isLoaded_)
        spin_.start();
    else
        spin_.stop();
    update();
}

std::vector<SpokenPart> CatalogueRow::spokenParts()
{
    if (isLoaded_)
        return {};
    return {{buttonRect(),
             localizedFormat("a11y.plugins.load.label", {name_.toStdString()}),
             {},
             localized("a11y.plugins.load.hint"),
             canLoad(),
             [this] { emit loadRequested(); }}};
}

QString CatalogueRow::spokenValue() const
{
    return isLoaded_ ? localized("a11y.plugins.loaded") : QString();
}

QRectF CatalogueRow::buttonRect() const
{
    // Flush right and centred: a row 200 wide and 26 high gives x 178 and y 2.
    return {width() - 22.0, height() / 2.0 - 11, 22, 22};
}

void CatalogueRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF button = buttonRect();
    const QFont font = BrandType::font(BrandType::control());
    painter.setFont(font);
    painter.setPen(isLoaded_ ? BrandColor::textSecondary().color(this) : BrandColor::text().color(this));
    const QRectF text(0, 0, button.left() - 6, height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(name_, Qt::ElideRight, static_cast<int>(text.width())));
    if (isLoaded_) {
        Symbols::paint(painter, "checkmark.circle.fill", button.center(), 14,
                       BrandColor::success().color(this));
    } else if (isLoading_) {
        // The spinner: three quarters of a ring in an 18-point frame, turning.
        painter.setPen(QPen(BrandColor::textTertiary().color(this), 2, Qt::SolidLine, Qt::RoundCap));
        // Angles are in sixteenths of a degree, counter-clockwise from 3 o'clock: the arc starts
        // at 12 o'clock, and subtracting spinAngle_ turns it clockwise.
        painter.drawArc(QRectF(button.center() - QPointF(7, 7), QSizeF(14, 14)), (90 - spinAngle_) * 16,
                        270 * 16);
    } else {
        Symbols::paint(painter, "plus.circle", button.center(), 14, BrandColor::accent().color(this));
    }
}

void CatalogueRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (canLoad() && buttonRect().contains(event->position()))
        emit loadRequested();
}

} // namespace qv
