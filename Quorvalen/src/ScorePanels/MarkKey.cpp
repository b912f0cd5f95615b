/*
 * Draws a palette key in two layers: a face, whose shape depends on the key's width, and a label
 * function that paints over it. The static makers return such functions with their data captured
 * by value, so a label can be painted long after the maker's arguments are gone. On each paint the
 * key hands its label the painter, the full face rectangle and an ink that follows the chosen
 * state. One outline serves for hit testing, the chip's fill and the focus ring, so these stay in
 * step.
 */
#include "ScorePanels/MarkKey.h"

#include "Notation/SectionChip.h"
#include "Notation/SectionNames.h"
#include "ScorePanels/MarksBandDrawing.h"
#include "ScoreWidgets/PaletteKey.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace qv {

namespace {

constexpr double keyHeight = 34;
constexpr double chipCorner = 8;

QFont captionSemibold()
{
    QFont font = BrandType::font(BrandType::caption());
    font.setWeight(QFont::DemiBold);
    return font;
}

// The font shrunk, down to 0.7 of its size, until `text` fits `room`.
QFont fitted(QFont font, const QString& text, double room)
{
    // Qt reports a point size of -1 for a font set in pixels, so the pixel size stands in for it,
    // and the result is set back in the same unit.
    const double full = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
    const double natural = QFontMetricsF(font).horizontalAdvance(text);
    // Text without width returns here too, which keeps the division below from dividing by zero.
    if (natural <= room || natural <= 0)
        return font;
    // Text 100 wide in a room of 80 scales by 0.8. In a room of 50 it stops at 0.7 and is still
    // about 70 wide, so callers must expect text that does not fit.
    const double size = full * std::max(0.7, room / natural);
    if (font.pointSizeF() > 0)
        font.setPointSizeF(size);
    else
        font.setPixelSize(std::max(1, static_cast<int>(size)));
    return font;
}

} // namespace

MarkKey::MarkKey(double width, QString text, Label label, QWidget* parent)
    : QAbstractButton(parent), width_(std::max(width, squareWidth)), label_(std::move(label))
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    // The size hint is computed from width_, which the initializer list has already raised to at
    // least 34.
    setFixedSize(sizeHint());
}

void MarkKey::setChosen(bool chosen)
{
    // Setting the same state again neither announces a change nor repaints.
    if (chosen_ == chosen)
        return;
    chosen_ = chosen;
    announceSelectedChange(*this);
    update();
}

QSize MarkKey::sizeHint() const
{
    return {static_cast<int>(width_), static_cast<int>(keyHeight)};
}

QPainterPath MarkKey::face() const
{
    // Must stay the same test as in paintEvent, or the key would take clicks on another shape than
    // the one it shows.
    if (width_ <= squareWidth)
        return PaletteKeyFace::shape(QRectF(rect()));
    const QPainterPath path = continuousRoundedRect(QRectF(rect()), chipCorner);
    return path;
}

bool MarkKey::hitButton(const QPoint& position) const
{
    // Tests the middle of the pixel: a click at (0, 0) is checked at (0.5, 0.5).
    return face().contains(QPointF(position) + QPointF(0.5, 0.5));
}

void MarkKey::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (width_ <= squareWidth) {
        PaletteKeyFace::paint(painter, QRectF(rect()), chosen_, this);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(chosen_ ? BrandColor::accent().color(this) : PaletteKeyFace::restGrey());
        painter.drawPath(face());
    }
    // Calling an empty std::function would throw, so a key without a label shows its face alone.
    if (label_)
        label_(painter, QRectF(rect()), PaletteKeyFace::glyphInk(chosen_, this));
    if (hasFocus()) {
        painter.setPen(QPen(BrandColor::accent().color(this), 1.5));
        // The face or the label may leave a brush set, and the outline would then be filled over
        // the label.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(face());
    }
}

QFont MarkKey::signFont(double size)
{
    QFont font(QString::fromLatin1(BrandType::musicFamily));
    font.setPixelSize(static_cast<int>(size));
    return font;
}

MarkKey::Label MarkKey::repeatSign(const QString& sign, std::optional<std::int64_t> count)
{
    return [sign, count](QPainter& painter, const QRectF& face, const QColor& colour) {
        const QFont signs = signFont(17);
        QFont number = BrandType::font(10, BrandWeight::bold);
        const QString digits = count ? QString::number(*count) : QString();
        const double signWidth = QFontMetricsF(signs).horizontalAdvance(sign);
        const double countWidth = QFontMetricsF(number).horizontalAdvance(digits);
        // Centres sign and digits as one group: on a face 34 wide, a sign of 12 and digits of 6
        // start at 17 - 9 = 8. Without a count the digits have no width and the sign is centred
        // alone.
        const double left = face.center().x() - (signWidth + countWidth) / 2;
        painter.setPen(colour);
        painter.setFont(signs);
        painter.drawText(QRectF(left, face.top(), signWidth + 1, face.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, sign);
        if (count) {
            painter.setFont(number);
            painter.drawText(QRectF(left + signWidth, face.top(), countWidth + 1, face.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, digits);
        }
    };
}

MarkKey::Label MarkKey::ending(const QString& label)
{
    return [label](QPainter& painter, const QRectF& face, const QColor& colour) {
        // On a 34 × 34 face the box runs from (4, 8) to (30, 26).
        const QRectF box(face.center().x() - 13, face.center().y() - 9, 26, 18);
        painter.setFont(captionSemibold());
        painter.setPen(colour);
        painter.drawText(box.adjusted(3, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, label);
        QPen bracket(colour, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        bracket.setMiterLimit(10);
        painter.setPen(bracket);
        painter.setBrush(Qt::NoBrush);
        QPainterPath path;
        path.moveTo(box.topLeft() + QPointF(0.5, 18));
        // Goes up the left side and along the top, leaving the right side open. The half-point
        // offsets let the 1-wide line fill whole pixels instead of straddling two.
        path.lineTo(box.topLeft() + QPointF(0.5, 0.5));
        path.lineTo(box.topLeft() + QPointF(26, 0.5));
        painter.drawPath(path);
    };
}

MarkKey::Label MarkKey::sign(MarksBand::Sign sign, double size)
{
    return [sign, size](QPainter& painter, const QRectF& face, const QColor& colour) {
        painter.save();
        // paintSign draws from the origin, so the origin moves to the corner of a centred square,
        // and restore puts it back for what is painted next.
        painter.translate(face.center() - QPointF(size / 2, size / 2));
        MarksBandDrawing::paintSign(painter, sign, size, colour);
        painter.restore();
    };
}

MarkKey::Label MarkKey::words(const QString& text)
{
    return [text](QPainter& painter, const QRectF& face, const QColor& colour) {
        const QRectF room = face.adjusted(6, 0, -6, 0);
        painter.setFont(fitted(captionSemibold(), text, room.width()));
        painter.setPen(colour);
        painter.drawText(room, Qt::AlignCenter | Qt::TextSingleLine, text);
    };
}

MarkKey::Label MarkKey::rehearsal(const std::string& label)
{
    return [label](QPainter& painter, const QRectF& face, const QColor& colour) {
        const QString name = localizedScoreSectionName(label);
        constexpr double dot = 7;
        constexpr double spacing = 8;
        const QRectF room = face.adjusted(8, 0, -8, 0);
        // The dot and its gap take 15 of the room: a key 97 wide leaves 97 - 16 - 15 = 66 for the
        // name.
        const QFont font = fitted(captionSemibold(), name, room.width() - dot - spacing);
        const double textWidth = QFontMetricsF(font).horizontalAdvance(name);
        // Limiting the group to the room keeps the dot at the room's left edge when even the
        // shrunk name is too wide.
        const double left = room.center().x() - std::min(room.width(), dot + spacing + textWidth) / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(SectionChip::tint(label).color(dynamic_cast<const QWidget*>(painter.device())));
        painter.drawEllipse(QRectF(left, face.center().y() - dot / 2, dot, dot));
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(
            QRectF(left + dot + spacing, face.top(), room.right() - left - dot - spacing, face.height()),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    };
}

} // namespace qv
