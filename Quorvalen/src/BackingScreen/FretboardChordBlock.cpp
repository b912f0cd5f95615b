#include "BackingScreen/FretboardChordBlock.h"

#include "BackingScreen/ChordBlockAccessible.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"

#include <QPainter>

namespace qv {
namespace {

QString textOf(const std::optional<std::string>& text, const QString& absent)
{
    return text ? QString::fromStdString(*text) : absent;
}

QString chordOf(const std::optional<std::string>& chord, const QString& absent)
{
    return chord ? QString::fromStdString(NoteNaming::chordSymbol(*chord)) : absent;
}

} // namespace

FretboardChordBlock::FretboardChordBlock(QWidget* parent) : QWidget(parent)
{
    // Before anything asks a screen reader's element of this widget.
    ChordBlockAccessible::install();
}

void FretboardChordBlock::setNow(const FretboardNow& now)
{
    if (now == now_)
        return;
    now_ = now;
    update();
}

void FretboardChordBlock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintColumn(painter, 0, 150, chordOf(now_.chord, QStringLiteral("—")), textOf(now_.scaleName, {}), false);
    paintDots(painter);
    if (now_.next)
        paintColumn(painter, nextX, 210, chordOf(now_.next, {}), textOf(now_.nextScaleName, {}), true);
}

void FretboardChordBlock::paintColumn(QPainter& painter, double x, double width, const QString& chord,
                                      const QString& scale, bool isNext) const
{
    BrandMusicText::Options big;
    big.scale = 34 / BrandType::body().size;
    big.weight = BrandWeight::bold;
    big.minimumScale = 0.6;
    QRectF chordRect(x, 0, width, 42);
    if (isNext) {
        // The caption and the chord after it stand on one baseline, 8 points apart.
        const QString caption = localized("backing.fretboard.next").toUpper();
        BrandMusicText::Options options;
        options.weight = BrandWeight::semibold;
        const double captionWidth = BrandMusicText::size(caption, BrandType::caption(), options).width();
        chordRect.setLeft(x + captionWidth + 8);
        QRectF captionRect(x, 0, captionWidth + 1, chordRect.height());
        captionRect.translate(
            0, BrandMusicText::baselineIn(chordRect, chord, BrandType::body(), big)
                   - BrandMusicText::baselineIn(captionRect, caption, BrandType::caption(), options));
        painter.setPen(BrandColor::textTertiary().color(this));
        BrandMusicText::draw(painter, captionRect, caption, BrandType::caption(), options);
    }
    painter.setPen((isNext ? BrandColor::text() : BrandColor::music()).color(this));
    BrandMusicText::draw(painter, chordRect, chord, BrandType::body(), big);
    BrandMusicText::Options small;
    small.weight = BrandWeight::semibold;
    small.minimumScale = 0.7;
    painter.setPen((isNext ? BrandColor::textSecondary() : BrandColor::text()).color(this));
    BrandMusicText::draw(painter, QRectF(x, 44, width, 18), scale, BrandType::body(), small);
}

void FretboardChordBlock::paintDots(QPainter& painter) const
{
    const auto dots = BeatDots::make(now_.pulses);
    painter.setPen(Qt::NoPen);
    for (int index = 0; index < dots.count; ++index) {
        const bool current = now_.beat && *now_.beat == index;
        QColor fill = current ? (now_.countingIn ? BrandColor::accent() : BrandColor::music()).color(this)
                              : BrandColor::textTertiary().color(this, 0.25);
        painter.setBrush(fill);
        painter.drawEllipse(dotRect(dots, index));
    }
    if (now_.countingIn) {
        painter.setPen(BrandColor::accent().color(this));
        BrandMusicText::Options options;
        options.weight = BrandWeight::semibold;
        options.alignment = Qt::AlignLeft | Qt::AlignTop;
        BrandMusicText::draw(painter, countInRect(dots), localized("backing.countin"), BrandType::caption(),
                             options);
    }
}

QRectF FretboardChordBlock::dotRect(const BeatDots& dots, int index)
{
    return {dotsX + index * (dots.diameter + dots.spacing), dotsCentreY - dots.diameter / 2, dots.diameter,
            dots.diameter};
}

QRectF FretboardChordBlock::countInRect(const BeatDots& dots)
{
    const double rowTop = dotsCentreY - dots.diameter / 2;
    return {dotsX, rowTop + dots.diameter + 6, 130, 16};
}

} // namespace qv
