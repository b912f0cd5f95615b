#include "Audio/DemoBadges.h"

#include "Audio/DemoFrame.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

constexpr const char* speakerSymbol = "speaker.wave.2.fill";

void paintSpeaker(QPainter& painter, const QRectF& box, const QColor& color, double stroke)
{
    const auto at = [&](double x, double y) {
        return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
    };
    QPainterPath body;
    body.moveTo(at(0.05, 0.35));
    body.lineTo(at(0.25, 0.35));
    body.lineTo(at(0.5, 0.12));
    body.lineTo(at(0.5, 0.88));
    body.lineTo(at(0.25, 0.65));
    body.lineTo(at(0.05, 0.65));
    body.closeSubpath();
    painter.fillPath(body, color);
    painter.setPen(QPen(color, stroke * box.width(), Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    for (double radius : {0.18, 0.34}) {
        const QRectF arc(at(0.5 - radius, 0.5 - radius), at(0.5 + radius, 0.5 + radius));
        painter.drawArc(arc, -45 * 16, 90 * 16);
    }
}

QFont badgeFont()
{
    auto font = BrandType::font(9, QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    return font;
}

constexpr double symbolSize = 12;
constexpr double spacing = 2;

QSizeF badgeSize()
{
    const QFontMetricsF metrics(badgeFont());
    return {std::max(symbolSize, metrics.horizontalAdvance(localized("demo.badge")) + 2),
            symbolSize + spacing + metrics.height()};
}

QFont hintFont()
{
    return BrandType::font(BrandType::caption().size, BrandWeight::semibold);
}

} // namespace

DemoBadge::DemoBadge(QWidget* parent) : BrandGlyph(badgeSize(), parent)
{
    if (!Symbols::has(speakerSymbol))
        Symbols::add(speakerSymbol, paintSpeaker);
}

void DemoBadge::setPowered(bool powered)
{
    powered_ = powered;
    // Faded, the badge stands for the demos that cannot play: inactive, like them.
    setEnabled(powered);
    update();
}

void DemoBadge::paintGlyph(QPainter& painter, const QRectF& box)
{
    const QColor color = BrandColor::textTertiary().color(this, powered_ ? 1.0 : 0.5);
    Symbols::paint(painter, speakerSymbol, QPointF(box.center().x(), box.top() + symbolSize / 2), symbolSize,
                   color, QFont::DemiBold);
    painter.setFont(badgeFont());
    painter.setPen(color);
    painter.drawText(box.adjusted(0, symbolSize + spacing, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     localized("demo.badge"));
}

DemoLoadingRow::DemoLoadingRow(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(localized("demo.loading"));
    connect(&turn_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + 30) % 360;
        update();
    });
}

QSize DemoLoadingRow::sizeHint() const
{
    const QFontMetricsF metrics(BrandType::font(10, BrandWeight::medium));
    return QSizeF(12 + 6 + metrics.horizontalAdvance(localized("demo.loading")) + 2,
                  std::max(12.0, metrics.height()))
        .toSize();
}

void DemoLoadingRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(BrandColor::accent().color(this), 1.5, Qt::SolidLine, Qt::RoundCap));
    const QRectF spinner(1, height() / 2.0 - 5, 10, 10);
    painter.drawArc(spinner, -angle_ * 16, 270 * 16);
    painter.setFont(BrandType::font(10, BrandWeight::medium));
    painter.setPen(BrandColor::textSecondary().color(this));
    painter.drawText(QRectF(18, 0, width() - 18, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     localized("demo.loading"));
}

void DemoLoadingRow::showEvent(QShowEvent*)
{
    turn_.start(80);
}

void DemoLoadingRow::hideEvent(QHideEvent*)
{
    turn_.stop();
}

DemoPowerHint::DemoPowerHint(QWidget* parent)
    : QWidget(parent), opacity_(this, 0)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    markAsDecorative(*this);
    hide();
    opacity_.onSettled([this] {
        if (!presented_)
            hide();
    });
}

void DemoPowerHint::present(bool shown)
{
    presented_ = shown;
    if (shown) {
        show();
        raise();
    }
    opacity_.animateTo(shown ? 1 : 0, Motion{Motion::Kind::easeOut, 0.2});
}

QSize DemoPowerHint::sizeHint() const
{
    const QFontMetricsF metrics(hintFont());
    return QSizeF(metrics.horizontalAdvance(localized("demo.needs.power")) + 24 + 2, metrics.height() + 12)
        .toSize();
}

void DemoPowerHint::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_.value());
    paintDemoFrame(painter, rect(), BrandColor::surface().color(this), BrandColor::text().color(this, 0.3));
    painter.setFont(hintFont());
    painter.setPen(BrandColor::text().color(this));
    painter.drawText(rect(), Qt::AlignCenter, localized("demo.needs.power"));
}

} // namespace qv
