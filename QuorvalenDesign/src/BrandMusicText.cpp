#include "QuorvalenDesign/BrandMusicText.h"

#include "QuorvalenDesign/BrandColor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <map>

namespace qv::BrandMusicText {

namespace {

const QStringList& symbols()
{
    static const QStringList set{
        QStringLiteral("\u266D"),         QStringLiteral("\u266F"),         QStringLiteral("\u266E"),
        QString::fromUcs4(U"\U0001D12A"), QString::fromUcs4(U"\U0001D12B"), QStringLiteral("\u2669"),
        QStringLiteral("\u266A"),         QStringLiteral("\u266B"),         QStringLiteral("\u266C"),
        QString::fromUcs4(U"\U0001D11E"), QString::fromUcs4(U"\U0001D122")};
    return set;
}

bool isClef(QStringView character)
{
    return character == QString::fromUcs4(U"\U0001D11E") || character == QString::fromUcs4(U"\U0001D122");
}

// The note values (quarter, eighth, beamed eighths and sixteenths), as in a tempo's "♩ 120".
bool isNoteValue(QStringView character)
{
    return character == QStringLiteral("\u2669") || character == QStringLiteral("\u266A")
           || character == QStringLiteral("\u266B") || character == QStringLiteral("\u266C");
}

// The music font draws a note value's stem a fortieth of its size wide, a quarter of a
// pixel at text sizes, which leaves only the head to be seen: the sign is outlined by
// this fraction of its size, which gives the stem about the weight of a digit's stroke.
constexpr double noteValueOutline = 0.06;

// The outline bounds of a sign in a font, y growing downwards from the baseline.
QRectF inkBounds(QStringView sign, const QFont& font)
{
    static std::map<std::pair<QString, QString>, QRectF> cache;
    const auto key = std::make_pair(sign.toString(), font.key());
    if (const auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    QPainterPath path;
    path.addText(0, 0, font, sign.toString());
    return cache.emplace(key, path.boundingRect()).first->second;
}

// The user-perceived characters of a text.
std::vector<QStringView> graphemes(const QString& text)
{
    std::vector<QStringView> result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        result.push_back(QStringView(text).mid(start, end - start));
        start = end;
    }
    return result;
}

double runWidth(const MusicRun& run, const BrandTextStyle& style, const Options& options, double scale)
{
    if (!run.isSymbol) {
        return QFontMetricsF(runFont(false, style, scale, options.weight)).horizontalAdvance(run.text);
    }
    double width = 0;
    for (const QStringView sign : graphemes(run.text)) {
        width += QFontMetricsF(signPlacement(sign, style, scale, options.weight).font)
                     .horizontalAdvance(sign.toString());
    }
    return width;
}

double runsWidth(const std::vector<MusicRun>& runs, const BrandTextStyle& style, const Options& options,
                 double scale)
{
    double width = 0;
    for (const MusicRun& run : runs) {
        width += runWidth(run, style, options, scale);
    }
    return width;
}

// Drops characters from the end until the runs and an ellipsis fit `width`.
std::vector<MusicRun> truncated(std::vector<MusicRun> runs, const BrandTextStyle& style,
                                const Options& options, double scale, double width)
{
    const QString ellipsis = QStringLiteral("\u2026");
    const double ellipsisWidth =
        QFontMetricsF(runFont(false, style, scale, options.weight)).horizontalAdvance(ellipsis);
    while (!runs.empty() && runsWidth(runs, style, options, scale) + ellipsisWidth > width) {
        QString& last = runs.back().text;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, last);
        finder.toEnd();
        last.truncate(finder.toPreviousBoundary());
        if (last.isEmpty()) {
            runs.pop_back();
        }
    }
    if (!runs.empty() && !runs.back().isSymbol) {
        runs.back().text += ellipsis;
    } else {
        runs.push_back({ellipsis, false});
    }
    return runs;
}

} // namespace

bool isMusicSymbol(QStringView character)
{
    return symbols().contains(character);
}

std::vector<MusicRun> runs(const QString& text, const BrandTextStyle& style)
{
    const QString shown = style.uppercase ? text.toUpper() : text;
    std::vector<MusicRun> result;
    for (const QStringView character : graphemes(shown)) {
        const bool symbol = isMusicSymbol(character);
        if (result.empty() || result.back().isSymbol != symbol) {
            result.push_back({QString(), symbol});
        }
        result.back().text += character;
    }
    return result;
}

QFont runFont(bool isSymbol, const BrandTextStyle& style, double scale, std::optional<BrandWeight> weight)
{
    const BrandWeight w = weight.value_or(style.weight);
    QFont font = BrandType::font(style.size * scale, w);
    if (isSymbol) {
        // Only the regular face of the music-sign font has the double sharp, the
        // double flat and the clefs; its heavier faces would show empty boxes.
        font.setFamilies({BrandType::musicFamily, BrandType::family});
        font.setWeight(QFont::Normal);
    }
    font.setLetterSpacing(QFont::AbsoluteSpacing, style.tracking);
    return font;
}

SignPlacement signPlacement(QStringView sign, const BrandTextStyle& style, double scale,
                            std::optional<BrandWeight> weight)
{
    QFont font = runFont(true, style, scale, weight);
    const bool noteValue = isNoteValue(sign);
    if (!isClef(sign) && !noteValue) {
        return {font, 0};
    }
    const QFont lettersFont = runFont(false, style, scale, weight);
    const QFontMetricsF letters(lettersFont);
    // The band the sign's ink fills, measured from the baseline, y downwards.
    double top = -letters.capHeight();
    double bottom = 0;
    double outline = 0;
    if (noteValue) {
        // The digits' own ink: the two fonts' metrics say nothing of where their signs stand.
        const QRectF digits = inkBounds(QStringLiteral("0123456789"), lettersFont);
        outline = noteValueOutline * font.pixelSize();
        top = digits.top() + outline / 2;
        bottom = digits.bottom() - outline / 2;
    } else if (sign == QString::fromUcs4(U"\U0001D11E")) {
        top = -letters.ascent();
        bottom = letters.descent();
    }
    const QRectF natural = inkBounds(sign, font);
    if (natural.height() <= 0 || bottom <= top) {
        return {font, 0};
    }
    font.setPixelSize(
        std::max(1, static_cast<int>(std::lround(font.pixelSize() * (bottom - top) / natural.height()))));
    const QRectF sized = inkBounds(sign, font);
    // Whole pixel sizes leave the ink a little off the band: a note value's top meets the
    // digits' top, where the eye compares them; a clef is centred on its band.
    const double shift = noteValue ? top - sized.top() : (top + bottom) / 2 - sized.center().y();
    return {font, shift, outline};
}

QSizeF size(const QString& text, const BrandTextStyle& style, const Options& options)
{
    const std::vector<MusicRun> all = runs(text, style);
    const QFontMetricsF metrics(runFont(false, style, options.scale, options.weight));
    return {runsWidth(all, style, options, options.scale), metrics.height()};
}

double fittedScale(const QString& text, const BrandTextStyle& style, const Options& options, double width)
{
    const std::vector<MusicRun> all = runs(text, style);
    const double least = options.scale * options.minimumScale;
    double scale = options.scale;
    double natural = runsWidth(all, style, options, scale);
    // Font sizes do not scale widths in proportion (hinting, whole pixels): shrink again,
    // a little more each time, until the text fits or is as small as it may be.
    for (int attempt = 0; attempt < 8 && natural > width + 0.01 && scale > least; ++attempt) {
        scale = std::max(least, scale * width / natural * std::pow(0.98, attempt));
        natural = runsWidth(all, style, options, scale);
    }
    return scale;
}

double baselineIn(const QRectF& rect, const QString& text, const BrandTextStyle& style,
                  const Options& options)
{
    const double scale = fittedScale(text, style, options, rect.width());
    const QFontMetricsF metrics(runFont(false, style, scale, options.weight));
    return rect.center().y() - metrics.height() / 2 + metrics.ascent();
}

std::vector<QString> wrappedLines(const QString& text, const BrandTextStyle& style, const Options& options,
                                  double width)
{
    const auto fits = [&](const QString& line) { return size(line, style, options).width() <= width + 0.01; };
    std::vector<QString> lines;
    const auto close = [&](qsizetype from, qsizetype to) {
        QString line = text.mid(from, to - from);
        while (!line.isEmpty() && line.back().isSpace()) {
            line.chop(1);
        }
        lines.push_back(line);
    };
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    // The end of the longest run of whole words from `start` that fits.
    qsizetype fitted = start;
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        if (!fits(text.mid(start, next - start).trimmed()) && fitted > start) {
            close(start, fitted);
            start = fitted;
        }
        // A word wider than the room alone: as many of its characters as fit, at least one.
        while (!fits(text.mid(start, next - start).trimmed())) {
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
            characters.setPosition(start);
            qsizetype end = characters.toNextBoundary();
            for (qsizetype more = characters.toNextBoundary();
                 more > 0 && more < next && fits(text.mid(start, more - start));
                 more = characters.toNextBoundary()) {
                end = more;
            }
            if (end >= next) {
                break;
            }
            close(start, end);
            start = end;
        }
        fitted = next;
        if (finder.boundaryReasons().testFlag(QTextBoundaryFinder::MandatoryBreak) && next < text.size()) {
            close(start, next);
            start = next;
        }
    }
    if (start < text.size()) {
        close(start, text.size());
    }
    return lines;
}

void draw(QPainter& painter, const QRectF& rect, const QString& text, const BrandTextStyle& style,
          const Options& options)
{
    std::vector<MusicRun> all = runs(text, style);
    const double scale = fittedScale(text, style, options, rect.width());
    double width = runsWidth(all, style, options, scale);
    if (width > rect.width() + 0.01) {
        all = truncated(std::move(all), style, options, scale, rect.width());
        width = runsWidth(all, style, options, scale);
    }
    double x = rect.left();
    if (options.alignment & Qt::AlignHCenter) {
        x = rect.center().x() - width / 2;
    } else if (options.alignment & Qt::AlignRight) {
        x = rect.right() - width;
    }
    const double baseline = baselineIn(rect, text, style, options);
    painter.save();
    for (const MusicRun& run : all) {
        if (!run.isSymbol) {
            const QFont font = runFont(false, style, scale, options.weight);
            painter.setFont(font);
            painter.drawText(QPointF(x, baseline), run.text);
            x += QFontMetricsF(font).horizontalAdvance(run.text);
            continue;
        }
        for (const QStringView sign : graphemes(run.text)) {
            const SignPlacement placement = signPlacement(sign, style, scale, options.weight);
            const QPointF origin(x, baseline + placement.baselineShift);
            if (placement.outline > 0) {
                QPainterPath path;
                path.addText(origin, placement.font, sign.toString());
                painter.setRenderHint(QPainter::Antialiasing);
                painter.fillPath(path, painter.pen().brush());
                painter.strokePath(path, QPen(painter.pen().brush(), placement.outline));
            } else {
                painter.setFont(placement.font);
                painter.drawText(origin, sign.toString());
            }
            x += QFontMetricsF(placement.font).horizontalAdvance(sign.toString());
        }
    }
    painter.restore();
}

} // namespace qv::BrandMusicText

namespace qv {

BrandMusicLabel::BrandMusicLabel(const QString& text, const BrandTextStyle& style, const BrandColor& color,
                                 QWidget* parent)
    : QWidget(parent), text_(text), style_(style), color_(color)
{
    setAccessibleName(text);
}

void BrandMusicLabel::setText(const QString& text)
{
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void BrandMusicLabel::setOptions(const BrandMusicText::Options& options)
{
    options_ = options;
    updateGeometry();
    update();
}

QSize BrandMusicLabel::sizeHint() const
{
    const QSizeF natural = BrandMusicText::size(text_, style_, options_);
    return {static_cast<int>(std::ceil(natural.width())), static_cast<int>(std::ceil(natural.height()))};
}

double BrandMusicLabel::firstBaseline(const QSize& size) const
{
    return BrandMusicText::baselineIn(QRectF(QPointF(0, 0), QSizeF(size)), text_, style_, options_);
}

void BrandMusicLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(color_.color(this));
    BrandMusicText::draw(p, QRectF(rect()), text_, style_, options_);
}

} // namespace qv
