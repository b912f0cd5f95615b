/*
 * Lays out and paints a wrapped paragraph of text with music signs, with a height that follows its
 * width. Wrapping and drawing are left to BrandMusicText; heightForWidth and paintEvent both go
 * through lines, so at a given width the reserved height and the painted lines agree. Lines are
 * not stored but wrapped anew on each request.
 */
#include "QuorvalenDesign/BrandMusicParagraph.h"

#include "QuorvalenDesign/BrandColor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSizePolicy>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace qv {

BrandMusicParagraph::BrandMusicParagraph(const QString& text, const BrandTextStyle& style,
                                         const BrandColor& color, double lineSpacing, QWidget* parent)
    : QWidget(parent), text_(text), style_(style), color_(color), lineSpacing_(lineSpacing)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag layouts would not ask heightForWidth and would keep the height of the size
    // hint.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void BrandMusicParagraph::setText(const QString& text)
{
    text_ = text;
    // A new text can need another height, so the layout has to measure again before the repaint is
    // enough.
    updateGeometry();
    update();
}

void BrandMusicParagraph::setOptions(const BrandMusicText::Options& options)
{
    options_ = options;
    updateGeometry();
    update();
}

std::vector<QString> BrandMusicParagraph::lines(double width) const
{
    return BrandMusicText::wrappedLines(text_, style_, options_, width);
}

double BrandMusicParagraph::lineHeight() const
{
    return QFontMetricsF(BrandMusicText::runFont(false, style_, options_.scale, options_.weight)).height();
}

QSize BrandMusicParagraph::sizeHint() const
{
    // The width of the whole text unwrapped, rounded up so that the fraction lost does not force a
    // wrap.
    const double natural = BrandMusicText::size(text_, style_, options_).width();
    const int width = static_cast<int>(std::ceil(natural));
    return {width, heightForWidth(width)};
}

QSize BrandMusicParagraph::minimumSizeHint() const
{
    // The widest word: narrower still, words would break between their letters.
    double widest = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text_);
    qsizetype start = 0;
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        // The space after a word belongs to its piece; it is trimmed because wrapping lets it hang
        // past the edge.
        const QString word = text_.mid(start, next - start).trimmed();
        widest = std::max(widest, BrandMusicText::size(word, style_, options_).width());
        start = next;
    }
    // As low as one line: the layouts ask the height for the width they give.
    return {static_cast<int>(std::ceil(widest)),
            text_.isEmpty() ? 0 : static_cast<int>(std::ceil(lineHeight()))};
}

int BrandMusicParagraph::heightForWidth(int width) const
{
    const auto count = static_cast<double>(lines(width).size());
    // Empty text has no lines, and the formula below would then give minus one spacing.
    if (count == 0) {
        return 0;
    }
    // Spacing goes between lines only: three lines of 20 with a spacing of 4 take 60 + 8 = 68.
    return static_cast<int>(std::ceil(count * lineHeight() + (count - 1) * lineSpacing_));
}

void BrandMusicParagraph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(color_.color(this));
    const double step = lineHeight() + lineSpacing_;
    double top = 0;
    for (const QString& line : lines(width())) {
        // Each line is drawn separately in a box of the full width, so the alignment in options_
        // applies line by line.
        BrandMusicText::draw(p, QRectF(0, top, width(), lineHeight()), line, style_, options_);
        top += step;
    }
}

} // namespace qv
