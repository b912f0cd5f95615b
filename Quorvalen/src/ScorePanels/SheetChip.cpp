/*
 * Sizes and paints a clickable chip holding one line of text and, if given, a smaller line below
 * it. sizeHint and paintEvent take their fonts from the same two functions, so the room asked for
 * matches what is drawn. Their vertical offsets are written out separately and have to change
 * together.
 */
#include "ScorePanels/SheetChip.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/RoundedFrame.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

QFont chipTextFont()
{
    return BrandType::font(BrandType::caption().size, BrandWeight::semibold);
}

bool holdsMusicSigns(const QString& text)
{
    // QString holds UTF-16, where signs above U+FFFF take two units, so the range test needs whole
    // code points.
    const QList<uint> characters = text.toUcs4();
    return std::any_of(characters.begin(), characters.end(),
                       [](uint c) { return c >= 0x1D100 && c <= 0x1D1FF; });
}

QFont chipSubtitleFont()
{
    return BrandType::font(7, BrandWeight::regular);
}

} // namespace

QFont SheetChip::textFont(const QString& text)
{
    QFont font = chipTextFont();
    // A single such sign switches the font of the whole text, letters included.
    if (holdsMusicSigns(text)) {
        font.setFamily(QString::fromLatin1(BrandType::musicFamily));
        font.setWeight(QFont::Normal);
    }
    return font;
}

SheetChip::SheetChip(QString text, bool highlighted, std::optional<QString> subtitle, QWidget* parent)
    : QAbstractButton(parent), highlighted_(highlighted), subtitle_(std::move(subtitle))
{
    setText(text);
    setToolTip(text);
    setCursor(Qt::PointingHandCursor);
}

QSize SheetChip::sizeHint() const
{
    const QFontMetricsF text(textFont(this->text()));
    double height = text.height() + 6;
    double width = text.horizontalAdvance(this->text());
    // With a text height of 14 and a subtitle height of 9, the total is 14 + 6 + 9 + 1 = 30. The
    // subtitle is painted from 3 + 14 + 1 = 18 to 27, which leaves 3 below it, as above the text.
    if (subtitle_) {
        const QFontMetricsF small(chipSubtitleFont());
        height += small.height() + 1;
        width = std::max(width, small.horizontalAdvance(*subtitle_));
    }
    return {static_cast<int>(std::ceil(width + 14)), static_cast<int>(std::ceil(height))};
}

void SheetChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedFrame(painter, QRectF(rect()), 4, BrandColor::text().color(this, 0.08), Qt::transparent, 0);
    const QFont font = textFont(text());
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(highlighted_ ? BrandColor::music().color(this) : BrandColor::text().color(this));
    painter.drawText(QRectF(0, 3, width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop, text());
    if (subtitle_) {
        painter.setFont(chipSubtitleFont());
        painter.setPen(BrandColor::textTertiary().color(this));
        // The rectangle reaches past the chip's bottom edge; with top alignment only its upper
        // edge places the text.
        painter.drawText(QRectF(0, 3 + metrics.height() + 1, width(), height()),
                         Qt::AlignHCenter | Qt::AlignTop, *subtitle_);
    }
}

} // namespace qv
