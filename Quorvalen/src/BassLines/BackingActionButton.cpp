#include "BassLines/BackingActionButton.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

constexpr int buttonInset = 8;
constexpr int actionPlateHeight = 22;
constexpr double actionSymbolSize = 12;
constexpr int actionSymbolGap = 5;

QFont actionTitleFont()
{
    return BrandType::font(BrandType::caption().size, BrandWeight::semibold);
}

// A sheet with a pencil across its corner: write or edit.
void registerWriteSymbol()
{
    if (Symbols::has("square.and.pencil"))
        return;
    Symbols::add("square.and.pencil", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        const auto line = [&b](std::initializer_list<QPointF> points, bool closed) {
            QPainterPath path;
            for (const QPointF& u : points) {
                const QPointF point(b.left() + u.x() * b.width(), b.top() + u.y() * b.height());
                path.elementCount() == 0 ? path.moveTo(point) : path.lineTo(point);
            }
            if (closed)
                path.closeSubpath();
            return path;
        };
        const QPainterPath sheet =
            line({{0.55, 0.15}, {0.12, 0.15}, {0.12, 0.88}, {0.85, 0.88}, {0.85, 0.45}}, false);
        const QPainterPath pencil =
            line({{0.88, 0.05}, {0.98, 0.15}, {0.52, 0.61}, {0.38, 0.66}, {0.42, 0.51}}, true);
        const QPen pen(c, s * b.width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.strokePath(sheet, pen);
        p.strokePath(pencil, pen);
    });
}

} // namespace

BackingActionButton::BackingActionButton(const QString& title, std::string symbol, const QString& help,
                                         QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol))
{
    registerWriteSymbol();
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(help);
    setTitle(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BackingActionButton::setTitle(const QString& title)
{
    setText(title);
    setAccessibleName(title);
    updateGeometry();
    update();
}

QSize BackingActionButton::sizeHint() const
{
    const int textWidth = QFontMetrics(actionTitleFont()).horizontalAdvance(text());
    return {buttonInset + static_cast<int>(actionSymbolSize) + actionSymbolGap + textWidth + buttonInset,
            actionPlateHeight};
}

void BackingActionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const BrandColor& ink = BrandColor::text();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink.color(this, isDown() ? 0.16 : 0.08));
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
    const double middle = actionPlateHeight / 2.0;
    Symbols::paint(painter, symbol_, QPointF(buttonInset + actionSymbolSize / 2, middle), actionSymbolSize,
                   ink.color(this), QFont::DemiBold);
    painter.setFont(actionTitleFont());
    painter.setPen(ink.color(this));
    const int textLeft = buttonInset + static_cast<int>(actionSymbolSize) + actionSymbolGap;
    painter.drawText(QRect(textLeft, 0, width() - textLeft - buttonInset, actionPlateHeight),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace qv
