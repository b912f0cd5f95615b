/*
 * Builds a caption-sized label that keeps a left margin free and paints a triangle symbol into it
 * after QLabel has drawn the text. The constructor registers the symbol and connects restyle to
 * schemeChanged, so the text colour follows the appearance; paintEvent asks for the symbol's
 * colour afresh on each paint.
 */
#include "ScorePlayer/WarningLine.h"

#include "ScoreWidgets/SymbolStrokes.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

namespace qv {

namespace {

void registerWarningSymbol()
{
    // Each WarningLine calls this, so a name already registered is left as it is.
    if (Symbols::has("exclamationmark.triangle"))
        return;
    Symbols::add("exclamationmark.triangle", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        SymbolStrokes::lines(p, b, c, s, {{{0.5, 0.1}, {0.94, 0.88}, {0.06, 0.88}, {0.5, 0.1}}});
        SymbolStrokes::lines(p, b, c, s * 1.2, {{{0.5, 0.38}, {0.5, 0.6}}});
        // The two ends lie only 0.01 apart, so the wider stroke reads as the dot of the
        // exclamation mark.
        SymbolStrokes::lines(p, b, c, s * 1.6, {{{0.5, 0.75}, {0.5, 0.76}}});
    });
}

} // namespace

WarningLine::WarningLine(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("warningLine"));
    registerWarningSymbol();
    setFont(BrandType::font(BrandType::caption()));
    setWordWrap(true);
    // The margin holds for wrapped lines too: the 11-point symbol takes the start of the 16 and
    // leaves 5 before the text.
    setContentsMargins(symbolRoom, 0, 0, 0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this, &WarningLine::restyle);
    restyle();
}

void WarningLine::restyle()
{
    setStyleSheet(QStringLiteral("color: %1;").arg(BrandColor::warning().color(this).name(QColor::HexArgb)));
    update();
}

void WarningLine::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred on the first line of the text, under whatever padding stands above it.
    const double lineMiddle = contentsMargins().top() + QFontMetricsF(font()).height() / 2;
    Symbols::paint(painter, "exclamationmark.triangle", QPointF(symbolSize / 2, lineMiddle), symbolSize,
                   BrandColor::warning().color(this), QFont::DemiBold);
}

} // namespace qv
