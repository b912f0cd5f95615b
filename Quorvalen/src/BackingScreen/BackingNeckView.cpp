/*
 * Paints a fretted neck from a content value and a scale factor. setContent and setScale compare
 * with what is held, store the new value and ask for a repaint, with a new layout where the size
 * can change. paintEvent derives one geometry from the content and hands it to four painters,
 * which work from back to front in the geometry's unscaled points. Horizontal positions go through
 * neck.x, and a shape built from its left edge gets its own case for a left-handed neck.
 */
#include "BackingScreen/BackingNeckView.h"

#include "Scales/NoteMarker.h"
#include "Settings/PaletteManager.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace qv {
namespace {

// The factor multiplies the token's own alpha instead of replacing it: a token at 0.5 drawn with
// 0.45 comes out at 0.225.
QColor dark(const BrandColor& token, double alpha = 1)
{
    QColor color = token.color(ColorScheme::dark);
    color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
    return color;
}

} // namespace

BackingNeckView::BackingNeckView(PaletteManager& palette, QWidget* parent)
    : QWidget(parent), palette_(palette)
{
    brandHardware(*this);
    // Clicks and hovers pass to whatever lies beneath, as if the neck were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(localized("backing.a11y.neck"));
    // The markers are painted with the palette, so a change of it repaints them; qOverload<> picks
    // the update() without arguments.
    connect(&palette_, &PaletteManager::changed, this, qOverload<>(&QWidget::update));
}

bool BackingNeckView::setContent(const BackingNeckContent& content)
{
    if (content == content_)
        return false;
    // Compared before content_ is replaced, since the old geometry is gone afterwards. A change of
    // anything but width or string count only repaints.
    const bool resized = content.geometry().width() != content_.geometry().width()
                         || content.tuning.strings.size() != content_.tuning.strings.size();
    content_ = content;
    if (resized)
        updateGeometry();
    update();
    return true;
}

void BackingNeckView::setScale(double scale)
{
    // An exact comparison: only the identical factor is skipped, and the smallest difference lays
    // out again.
    if (scale == scale_)
        return;
    scale_ = scale;
    updateGeometry();
    update();
}

QSize BackingNeckView::sizeHint() const
{
    const auto neck = content_.geometry();
    // Rounded up so that no fraction of a point is cut off: a width of 300.2 at scale 1.5 is 450.3
    // and asks for 451.
    return {static_cast<int>(std::ceil(neck.width() * scale_)),
            static_cast<int>(std::ceil(neck.height() * scale_))};
}

void BackingNeckView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on pen widths and radii scale too, so the painters never use scale_ themselves.
    painter.scale(scale_, scale_);
    const auto neck = content_.geometry();
    paintBoard(painter, neck);
    paintNumbers(painter, neck);
    paintMarkers(painter, neck);
    paintBassMarks(painter, neck);
}

void BackingNeckView::paintBoard(QPainter& painter, const BackingNeckGeometry& neck) const
{
    using G = BackingNeckGeometry;
    const int n = neck.stringCount;
    // Four strings have three gaps between them; the max keeps the span at 0 instead of negative
    // when there is no string.
    const double span = G::stringSpacing * std::max(n - 1, 0);
    const double boardWidth = neck.fretSpan() + 10;
    // The board reaches 5 points past the fret span at both ends and 15 past the outer strings. On
    // a left-handed neck neck.x gives the right edge, so the board's width is taken off to find
    // the left one.
    const QPainterPath board =
        continuousRoundedRect(QRectF(neck.x(G::startX - 5) - (neck.leftHanded ? boardWidth : 0),
                                     G::startY - 15, boardWidth, span + 30),
                              6);
    painter.fillPath(board, dark(BrandColor::neck()));

    // Counted in string rows: 1.5 for four strings, which is between two of them, and 2 for five,
    // which is on the third.
    const double middle = (n - 1) / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(dark(BrandColor::brass(), 0.45));
    for (const int fret : neckMarkerFrets()) {
        if (fret > G::frets)
            continue;
        const double x = neck.x(neck.noteX(fret));
        const auto dot = [&](double row) {
            painter.drawEllipse(QPointF(x, G::startY + G::stringSpacing * row), 4, 4);
        };
        // Every twelfth fret gets a pair instead of one dot; with four strings they sit at rows
        // 0.8 and 2.2.
        if (fret % 12 == 0) {
            dot(middle - 0.7);
            dot(middle + 0.7);
        } else
            dot(middle);
    }

    // The nut is 6 wide and starts 4 before startX. Mirroring swaps its edges, so its width comes
    // off as well: with a neck 500 wide and startX at 40, it covers 36 to 42, or 458 to 464
    // left-handed.
    const double nutX = neck.leftHanded ? neck.width() - (G::startX - 4) - 6 : G::startX - 4;
    QPainterPath nut;
    nut.addRoundedRect(QRectF(nutX, G::startY - 12, 6, span + 24), 1, 1);
    painter.fillPath(nut, dark(BrandColor::brass()));

    painter.setPen(QPen(dark(BrandColor::fret()), 2));
    // Starts at 1 because the nut already stands at the open end. The lines overhang the outer
    // strings by 10, inside the board's 15.
    for (int fret = 1; fret <= G::frets; ++fret) {
        const double x = neck.x(neck.fretLineX(fret));
        painter.drawLine(QPointF(x, G::startY - 10), QPointF(x, G::startY + span + 10));
    }
    for (int string = 0; string < n; ++string) {
        painter.setPen(QPen(dark(BrandColor::string(), 0.8), neckStringThickness(string)));
        const double y = neck.stringY(string);
        painter.drawLine(QPointF(neck.x(G::startX), y), QPointF(neck.x(G::startX + neck.fretSpan()), y));
    }
}

QRectF BackingNeckView::stringNameBox(const BackingNeckGeometry& neck, int string)
{
    constexpr double width = 48;
    constexpr double gap = 3;
    NoteMarkerStyle root;
    root.isRoot = true;
    root.importance = HarmonicImportance::root;
    // Worked out for a right-handed neck, where this is the box's right edge: an open note at 80
    // with a reach of 17 gives 60, and the box covers 12 to 60. Left-handed, the mirrored point
    // becomes the left edge.
    const double end = neck.noteX(0) - noteMarkerReach(root) - gap;
    const double y = neck.stringY(string);
    const double left = neck.leftHanded ? neck.x(end) : end - width;
    return {left, y - 10, width, 20};
}

void BackingNeckView::paintNumbers(QPainter& painter, const BackingNeckGeometry& neck) const
{
    using G = BackingNeckGeometry;
    // The names and numbers stand beside the board, on the page: they take the page's
    // appearance, as the board's own dark colours do not read on the light page.
    const ColorScheme page = effectiveScheme(parentWidget());
    const auto names = NoteNaming::stringNames(content_.tuning.displayStringNames(false));
    painter.setPen(BrandColor::music().color(page));
    // Aligned towards the nut, so that a name with a sign ("E♭") ends clear of the open string's mark;
    // a sharp or flat in a name is set in the music-sign font.
    BrandMusicText::Options name;
    name.weight = BrandWeight::bold;
    name.alignment = (neck.leftHanded ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    // A name is drawn at the row of its index, so the names have to come in the order of the
    // strings.
    for (std::size_t string = 0; string < names.size(); ++string)
        BrandMusicText::draw(painter, stringNameBox(neck, static_cast<int>(string)),
                             QString::fromStdString(names[string]), BrandType::control(), name);
    // The centre line of the numbers. Their boxes are 20 high and begin 18 below the last string,
    // 3 clear of the board's edge.
    const double bottom = G::startY + G::stringSpacing * std::max(neck.stringCount - 1, 0) + 28;
    for (int fret = 1; fret <= G::frets; ++fret) {
        const bool marked = neckMarkerFrets().contains(fret);
        painter.setFont(BrandType::monospacedDigits(
            BrandType::font(10, marked ? BrandWeight::bold : BrandWeight::medium)));
        painter.setPen((marked ? BrandColor::music() : BrandColor::textTertiary()).color(page));
        // The same x as the markers and the dots, so a number stands under the notes of its fret,
        // not under the fret line.
        const double x = neck.x(neck.noteX(fret));
        painter.drawText(QRectF(x - 15, bottom - 10, 30, 20), Qt::AlignCenter, QString::number(fret));
    }
}

void BackingNeckView::paintMarkers(QPainter& painter, const BackingNeckGeometry& neck) const
{
    for (const auto& spot : content_.spots()) {
        NoteMarkerStyle style;
        style.label = content_.label(spot.pitchClass);
        style.isRoot = content_.isRoot(spot.pitchClass);
        style.importance = content_.shownRole(spot.pitchClass);
        style.useHarmonicGradient = content_.display.colors;
        // With colours off, a chosen chord does not reach the marker's style either.
        style.isChordSelected = content_.display.colors && content_.chord.has_value();
        paintNoteMarker(painter, QPointF(neck.x(neck.noteX(spot.fret)), neck.stringY(spot.string)), style,
                        palette_, this);
    }
}

void BackingNeckView::paintBassMarks(QPainter& painter, const BackingNeckGeometry& neck) const
{
    // paintBoard leaves a brass brush set on this painter; without this line the rings could be
    // filled and hide the markers under them.
    painter.setBrush(Qt::NoBrush);
    for (const auto& mark : content_.bassMarks) {
        QPen pen;
        double diameter = 34;
        switch (mark.kind) {
        case BassMark::Kind::now:
            pen = QPen(Qt::white, 3);
            diameter = 36;
            break;
        case BassMark::Kind::next:
            pen = QPen(QColor(255, 255, 255, 140), 2, Qt::CustomDashLine);
            // Dashes are measured in pen widths: at width 2 this is 4 points drawn and 3 left
            // open.
            pen.setDashPattern({2.0, 1.5});
            break;
        case BassMark::Kind::bar:
            pen = QPen(dark(BrandColor::text(), 0.7), 2);
            break;
        }
        painter.setPen(pen);
        const QPointF centre(neck.x(neck.noteX(mark.position.fret)), neck.stringY(mark.position.string));
        // drawEllipse takes radii, and the pen straddles the outline: the ring of 36 with its pen
        // of 3 reaches 19.5 from the centre.
        painter.drawEllipse(centre, diameter / 2, diameter / 2);
    }
}

} // namespace qv
