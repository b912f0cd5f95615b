/*
 * Paints the pedal's header, screen, string buttons and footswitch. The owner pushes state in
 * through setters, which store it and ask for a repaint; painting then works from the stored
 * values. TunerPedalScreen::show turns one reading into the note's name, its colour and the
 * instrument's cents, so the three agree. Spoken texts are announced only when they differ, since
 * the pedal repeats its calls on every refresh.
 */
#include "Tuner/TunerPedalParts.h"

#include "QuorvalenDesign/BlurCache.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "Shell/Localization/Localizer.h"
#include "Tuner/TunerInstruments.h"
#include "Tuner/TunerPalette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace qv {

namespace {

constexpr int readoutWidth = 110;
constexpr int screenPadding = 16;

// A glowing LED: a soft halo in its colour under a 9-point dot.
void drawLed(QPainter& painter, QPointF centre, std::optional<QColor> color)
{
    // Also switches the pen off for the caller, who must set a new one before drawing outlines or
    // text.
    painter.setPen(Qt::NoPen);
    if (color) {
        QRadialGradient glow(centre, 10);
        QColor halo = *color;
        halo.setAlphaF(0.6f);
        glow.setColorAt(0, halo);
        glow.setColorAt(1, Qt::transparent);
        painter.setBrush(glow);
        painter.drawEllipse(centre, 10, 10);
    }
    painter.setBrush(color.value_or(QColor::fromRgbF(0, 0, 0, 0.5f)));
    painter.drawEllipse(centre, 4.5, 4.5);
}

QLinearGradient brass(const QRectF& rect)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, TunerPalette::brassLight());
    gradient.setColorAt(1, TunerPalette::brassDark());
    return gradient;
}

} // namespace

TunerPedalHeader::TunerPedalHeader(QWidget* parent) : QWidget(parent)
{
    // Screen readers learn the listening state from the footswitch instead, whose name and
    // description TunerPedal::refresh changes with it.
    markAsDecorative(*this);
}

void TunerPedalHeader::setListening(bool listening)
{
    isListening_ = listening;
    update();
}

void TunerPedalHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont title = BrandType::font(13, QFont::Black, 4);
    painter.setFont(title);
    painter.setPen(TunerPalette::white(0.92));
    const int baseline = 15;
    // Given a point, drawText puts the baseline there, so the two texts stand on one line despite
    // their different fonts.
    painter.drawText(QPointF(0, baseline), QStringLiteral("TUNER"));
    const int titleWidth = QFontMetrics(title).horizontalAdvance(QStringLiteral("TUNER"));
    QFont maker(QStringLiteral("serif"));
    maker.setPixelSize(12);
    maker.setItalic(true);
    maker.setWeight(QFont::DemiBold);
    painter.setFont(maker);
    painter.setPen(TunerPalette::brassLight());
    painter.drawText(QPointF(titleWidth + 8, baseline), QStringLiteral("Vovivudu"));
    drawLed(painter, QPointF(width() - 6, height() / 2.0),
            isListening_ ? std::optional(TunerPalette::amber()) : std::nullopt);
}

TunerPedalScreen::TunerPedalScreen(QWidget* parent)
    : QWidget(parent), instrument_(new TunerInstrument(this)), noteColor_(TunerPalette::white(0.4))
{
    setAccessibleName(localized("a11y.tuner.detected.note"));
    // The reading speaks for the needle or strobe.
    markAsDecorative(*instrument_);
}

void TunerPedalScreen::show(const TunerReading& reading, const Tuning& tuning)
{
    reading_ = reading;
    note_ = TunerReadings::displayNoteName(reading, tuning).value_or(QStringLiteral("\u2013"));
    noteColor_ = TunerReadings::noteColor(reading);
    instrument_->setCents(TunerReadings::instrumentCents(reading));
    const QString spoken = TunerReadings::displayAccessibilityValue(reading, tuning);
    if (spoken != spoken_) {
        spoken_ = spoken;
        // The desktop's screen readers hear a description, not a value text: with no hint of
        // its own, the screen gives them the reading there too.
        setAccessibleDescription(spoken_);
        QAccessibleValueChangeEvent changed(this, spoken_);
        QAccessible::updateAccessibility(&changed);
    }
    // Outside the test above, so the drawn texts and colour follow each reading even when the
    // spoken text stays the same.
    update();
}

void TunerPedalScreen::resizeEvent(QResizeEvent*)
{
    // The instrument starts at 16 + 110 + 18 = 144 and leaves 16 free on the right: a screen 548
    // wide gives it 388. On a screen under 160 its width stays 0 instead of turning negative. Its
    // height of 130 with 16 above and below makes the 162 that TunerPedal sets as the minimum.
    const int left = screenPadding + readoutWidth + 18;
    instrument_->setGeometry(left, screenPadding, std::max(0, width() - left - screenPadding), 130);
}

void TunerPedalScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn 1 point in, as half of the 2-point rim lies outside the path and would be cut at the
    // widget's edge.
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    // The glass darkens a ground of its own, not whatever lies behind the screen.
    QLinearGradient ground(frame.topLeft(), frame.bottomLeft());
    ground.setColorAt(0, TunerPalette::white(0.2));
    ground.setColorAt(1, TunerPalette::white(0.09));
    painter.setBrush(ground);
    painter.drawRoundedRect(frame, 10, 10);
    painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.85f));
    painter.drawPath(continuousRoundedRect(frame, 10));
    painter.setPen(QPen(QBrush(brass(frame)), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(continuousRoundedRect(frame, 10));

    const QRectF readout(screenPadding, screenPadding, readoutWidth, 130);
    QFont noteFont = BrandType::font(72, QFont::Black);
    const int noteWidth = QFontMetrics(noteFont).horizontalAdvance(note_);
    // Scales the font by the ratio of widths, rounded down: a name 144 wide gets 72 * 110 / 144 =
    // 55. From 220 up the floor of 36 holds. The test also keeps a zero width out of the division.
    if (noteWidth > readoutWidth)
        noteFont.setPixelSize(std::max(36, 72 * readoutWidth / noteWidth));
    painter.setFont(noteFont);
    painter.setPen(noteColor_);
    const QRectF noteRect(readout.left(), readout.top(), readoutWidth, 84);
    painter.drawText(noteRect, Qt::AlignCenter, note_);
    // Chosen by listening, not by whether a note was found. Within the readout's 130 points the
    // note ends at 84, the deviation at 108 and the frequency at 124; the placeholder takes the
    // room of the last two.
    if (reading_.isListening) {
        painter.setFont(BrandType::monospaced(16, QFont::Black));
        painter.setPen(TunerPalette::amber());
        painter.drawText(QRectF(readout.left(), noteRect.bottom() + 2, readoutWidth, 22), Qt::AlignCenter,
                         TunerReadings::deviationText(reading_));
        painter.setFont(BrandType::monospaced(10, QFont::Medium));
        painter.setPen(TunerPalette::white(0.6));
        painter.drawText(QRectF(readout.left(), noteRect.bottom() + 26, readoutWidth, 14), Qt::AlignCenter,
                         TunerReadings::frequencyText(reading_));
    } else {
        painter.setFont(BrandType::font(10, QFont::DemiBold));
        painter.setPen(TunerPalette::white(0.6));
        painter.drawText(QRectF(readout.left(), noteRect.bottom() + 2, readoutWidth, 40),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, localized("tuner.placeholder"));
    }
}

TunerStringButton::TunerStringButton(TunerString string, QWidget* parent)
    : QAbstractButton(parent), string_(std::move(string))
{
    setCursor(Qt::PointingHandCursor);
    // Reads the member, because the parameter has been moved from by now.
    setAccessibleName(TunerReadings::stringLabel(string_));
    setAccessibleDescription(localized("a11y.tuner.string.hint"));
    // The plate is 46 wide and ends at 14 + 34 = 48, so this size holds it with the light above.
    setMinimumSize(46, 50);
}

void TunerStringButton::setSpokenValue(const QString& value)
{
    // The pedal sends the value again at each refresh; without this test accessibility clients
    // would be told of changes that are none.
    if (value == spokenValue_)
        return;
    spokenValue_ = value;
    QAccessibleValueChangeEvent changed(this, spokenValue_);
    QAccessible::updateAccessibility(&changed);
}

void TunerStringButton::setLed(std::optional<QColor> color)
{
    // Two empty colours compare equal too, so a string that stays unlit asks for no repaint.
    if (color == led_)
        return;
    led_ = color;
    update();
}

void TunerStringButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double centreX = width() / 2.0;
    drawLed(painter, QPointF(centreX, 5), led_);
    const QRectF plate(centreX - 23, 14, 46, 34);
    painter.setBrush(TunerPalette::white(0.14));
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.12f), 1));
    painter.drawPath(continuousRoundedRect(plate.adjusted(0.5, 0.5, -0.5, -0.5), 6));
    painter.setFont(BrandType::font(15, QFont::Black));
    // QAbstractButton asks for a repaint on press and release, which is when the dimmed name comes
    // and goes.
    painter.setPen(TunerPalette::white(isDown() ? 0.7 : 0.92));
    painter.drawText(plate, Qt::AlignCenter, string_.name);
}

TunerFootswitch::TunerFootswitch(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void TunerFootswitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The this-> is needed, since the bare name already means the new local inside its own
    // initialiser.
    const QRectF face = this->face();
    QPainterPath disc;
    disc.addEllipse(face);
    // Painted before the disc, which covers all but the shadow's lower edge and blur.
    paintBlurred(painter, disc, QColor::fromRgbF(0, 0, 0, 0.6f), 4, {0, 3});
    painter.setPen(Qt::NoPen);
    QLinearGradient chrome(face.topLeft(), face.bottomLeft());
    chrome.setColorAt(0, TunerPalette::white(0.95));
    chrome.setColorAt(0.5, TunerPalette::white(0.5));
    chrome.setColorAt(1, TunerPalette::white(0.8));
    painter.setBrush(chrome);
    painter.drawEllipse(face);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(TunerPalette::white(0.35), 1.5));
    painter.drawEllipse(face.adjusted(7, 7, -7, -7));
}

} // namespace qv
