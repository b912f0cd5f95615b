/*
 * Builds and paints the small controls of the metronome panel: a header label, an outlined button,
 * a slider, a switch and a menu picker. The four widgets resolve their colours inside paintEvent,
 * so a scheme change needs just a repaint, which their constructors arrange through one shared
 * helper. The sizes reported by sizeHint and the offsets used in painting are two halves of one
 * layout and must change together. The slider also turns a pointer position back into a value,
 * with the same geometry its painting uses.
 */
#include "Metronome/MetronomeControls.h"

#include "QuorvalenDesign/AccessibleValueText.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/RoundedFrame.h"
#include "QuorvalenDesign/Symbols.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double outlineRadius = 6;

// The widget is also the connection's context, so the connection ends with the widget and the
// lambda cannot run on a dead pointer.
void repaintOnSchemeChange(QWidget* widget)
{
    QObject::connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, widget,
                     [widget] { widget->update(); });
}

} // namespace

// The label belongs to `parent`; with a null parent the caller has to adopt or delete it.
TokenLabel* metronomeHeader(std::string_view key, bool isHeader, QWidget* parent)
{
    const BrandTextStyle& style = BrandType::label();
    auto* label = new TokenLabel(BrandType::styledText(style, localized(key)), BrandType::textFont(style),
                                 BrandColor::textTertiary(), parent);
    if (isHeader) {
        markAsHeader(*label);
        // Heard as written: the capitals are the label's look.
        label->setAccessibleName(localized(key));
    } else {
        markAsDecorative(*label);
    }
    return label;
}

// Text and spoken name are set here from the same string; a later setText alone leaves the
// accessible name as it was.
OutlinedButton::OutlinedButton(const QString& text, Face face, QWidget* parent)
    : QAbstractButton(parent), face_(std::move(face))
{
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the button, while a click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    if (face_.fixedSize.isValid())
        setFixedSize(face_.fixedSize);
    repaintOnSchemeChange(this);
}

// Without a fixed size the width is symbol, gap, text and insets: a 13-pixel font with a symbol
// reserves 13 + 5 = 18 before the text. paintEvent reserves the same amount, so the two have to
// stay in step.
QSize OutlinedButton::sizeHint() const
{
    if (face_.fixedSize.isValid())
        return face_.fixedSize;
    const QFontMetrics metrics(face_.font);
    const int symbol = face_.symbol.empty() ? 0 : face_.font.pixelSize() + 5;
    return {symbol + metrics.horizontalAdvance(text()) + face_.insets.left() + face_.insets.right(),
            metrics.height() + face_.insets.top() + face_.insets.bottom()};
}

// hover_ runs to 1 here and back to 0 in leaveEvent whatever the face; paintEvent ignores it
// unless hoverFill is set.
void OutlinedButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    hover_.animateTo(1, BrandMotion::easeOutFast);
    QAbstractButton::enterEvent(event);
}

void OutlinedButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    hover_.animateTo(0, BrandMotion::easeOutFast);
    QAbstractButton::leaveEvent(event);
}

void OutlinedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side puts the 1-wide outline on whole pixels instead of letting it
    // spill over the widget's edge.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double lit = face_.hoverFill ? hover_.value() : 0;
    if (lit > 0)
        painter.fillPath(roundedRectPath(frame, outlineRadius, CornerStyle::continuous),
                         BrandColor::text().color(this, 0.08 * lit));
    painter.setPen(QPen(BrandColor::text().color(this, 0.3 + 0.15 * lit), 1));
    painter.drawPath(roundedRectPath(frame, outlineRadius, CornerStyle::continuous));
    const QColor ink = BrandColor::text().color(this);
    QFont font = face_.font;
    QFontMetricsF metrics(font);
    const double symbolWidth = face_.symbol.empty() ? 0 : font.pixelSize() + 5;
    const QRectF content = QRectF(rect()).marginsRemoved(QMarginsF(face_.insets));
    // A long name takes the largest size that fits, down to 0.8 of its own, before it is cut.
    const int smallest = std::max(1, static_cast<int>(std::round(face_.font.pixelSize() * 0.8)));
    // A 15-pixel font may shrink to 12. The symbol's space stays reserved at the full font size,
    // so only the text gets narrower from one pass to the next.
    while (font.pixelSize() > smallest && metrics.horizontalAdvance(text()) + symbolWidth > content.width()) {
        font.setPixelSize(font.pixelSize() - 1);
        metrics = QFontMetricsF(font);
    }
    // Text still too wide at the smallest size ends in an ellipsis; text that fits comes back
    // unchanged.
    const QString shown = metrics.elidedText(text(), Qt::ElideRight, content.width() - symbolWidth);
    const double width = symbolWidth + metrics.horizontalAdvance(shown);
    // Symbol and text are centred as one block. The symbol is placed by its own centre, hence the
    // half font size below.
    double x = content.center().x() - width / 2;
    if (!face_.symbol.empty()) {
        Symbols::paint(painter, face_.symbol, QPointF(x + font.pixelSize() / 2.0, content.center().y()),
                       font.pixelSize(), ink);
        x += symbolWidth;
    }
    painter.setFont(font);
    painter.setPen(ink);
    // The extra pixel keeps a fractional advance from clipping the last letter.
    painter.drawText(QRectF(x, content.top(), width - symbolWidth + 1, content.height()),
                     Qt::AlignVCenter | Qt::AlignLeft, shown);
}

MetronomeSlider::MetronomeSlider(int minimum, int maximum, int step, std::function<QString(int)> spokenValue,
                                 QWidget* parent)
    : QSlider(Qt::Horizontal, parent), spokenValue_(std::move(spokenValue))
{
    setRange(minimum, maximum);
    setSingleStep(step);
    // Page and single step are equal, so Page Up moves as far as an arrow key.
    setPageStep(step);
    setCursor(Qt::PointingHandCursor);
    repaintOnSchemeChange(this);
}

QSize MetronomeSlider::sizeHint() const
{
    return {120, 18};
}

// The knob's centre travels from 7 to width − 7, so positions outside that span give the end
// values. The result snaps to whole steps counted from the minimum: for 0 to 100 in steps of 5 at
// width 120, x = 30 gives 23 / 106 = 0.217, raw 21.7, 4 steps, value 20. The last clamp matters
// when the range is no multiple of the step. The step must not be zero, as it is a divisor.
int MetronomeSlider::valueAt(double x) const
{
    constexpr double knob = 14;
    const double fraction = std::clamp((x - knob / 2) / std::max(1.0, width() - knob), 0.0, 1.0);
    const double raw = minimum() + fraction * (maximum() - minimum());
    const int steps = static_cast<int>(std::round((raw - minimum()) / singleStep()));
    return std::clamp(minimum() + steps * singleStep(), minimum(), maximum());
}

void MetronomeSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QSlider::mousePressEvent(event);
    // The slider is marked as held before the value jumps to the pointer, so the jump counts as
    // part of the drag and mouseMoveEvent goes on from it.
    setSliderDown(true);
    setValue(valueAt(event->position().x()));
    event->accept();
}

void MetronomeSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (isSliderDown())
        setValue(valueAt(event->position().x()));
    event->accept();
}

void MetronomeSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Must equal the knob in valueAt, or the knob would not land under the pointer: value 165 in
    // 30 to 300 at width 120 is fraction 0.5, drawn at 7 + 0.5 × 106 = 60, the x that valueAt
    // turns back into 165.
    constexpr double knob = 14;
    // An empty range would divide by zero; its knob rests at the start.
    const double fraction =
        maximum() > minimum() ? static_cast<double>(value() - minimum()) / (maximum() - minimum()) : 0;
    const double y = height() / 2.0;
    const QRectF track(knob / 2, y - 2, width() - knob, 4);
    // The toolkit's own slider track: a plain capsule.
    painter.fillPath(roundedRectPath(track, 2, CornerStyle::circular), BrandColor::text().color(this, 0.18));
    const double knobX = knob / 2 + fraction * (width() - knob);
    painter.fillPath(
        roundedRectPath(QRectF(track.left(), track.top(), knobX - track.left(), 4), 2, CornerStyle::circular),
        BrandColor::accent().color(this));
    painter.setPen(QPen(BrandColor::surface().color(this), 1.5));
    painter.setBrush(BrandColor::accent().color(this));
    // Radius 6 plus half of the 1.5 outline is 6.75, which stays inside the 7 pixels left at each
    // end of the track.
    painter.drawEllipse(QPointF(knobX, y), knob / 2 - 1, knob / 2 - 1);
}

MetronomeSwitch::MetronomeSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    repaintOnSchemeChange(this);
    // The new state already holds when toggled is emitted, so the old value is the opposite of
    // `on`.
    connect(this, &QAbstractButton::toggled, this,
            [this](bool on) { AccessibleValueText::announceChange(this, valueText(!on), valueText(on)); });
}

QString MetronomeSwitch::valueText(bool on)
{
    return localized(on ? "a11y.enabled" : "a11y.disabled");
}

QString MetronomeSwitch::accessibleValue() const
{
    return valueText(isChecked());
}

QStringList MetronomeSwitch::accessibleNamedActions() const
{
    return {QAccessibleActionInterface::toggleAction()};
}

void MetronomeSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(0, 0, 28, 16).translated((width() - 28) / 2.0, (height() - 16) / 2.0);
    painter.fillPath(roundedRectPath(track, 8, CornerStyle::circular),
                     isChecked() ? BrandColor::accent().color(this) : BrandColor::text().color(this, 0.2));
    // The knob's centre sits 8 in from either end, at 8 or 20 of the 28; its radius of 6.5 leaves
    // a rim of 1.5 inside the track.
    const double x = isChecked() ? track.right() - 8 : track.left() + 8;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Qt::white));
    painter.drawEllipse(QPointF(x, track.center().y()), 6.5, 6.5);
}

MetronomeMenuButton::MetronomeMenuButton(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFont(BrandType::font(12, BrandWeight::medium));
    repaintOnSchemeChange(this);
}

// A text 40 wide makes a face of 62: paintEvent gives the text 46 of it and centres the chevrons
// at 55.
QSize MetronomeMenuButton::sizeHint() const
{
    return {QFontMetrics(font()).horizontalAdvance(text()) + 22, 22};
}

void MetronomeMenuButton::setSpokenValue(const QString& value)
{
    spokenValue_ = value;
}

// Affects painting alone: sizeHint does not depend on the scale, so the layout is left as it is.
void MetronomeMenuButton::setFaceScale(double scale)
{
    faceScale_ = scale;
    update();
}

void MetronomeMenuButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaled about the middle of the leading edge.
    painter.translate(0, height() / 2.0);
    painter.scale(faceScale_, faceScale_);
    painter.translate(0, -height() / 2.0);
    const QColor accent = BrandColor::accent().color(this);
    const double face = sizeHint().width();
    // A button wider than its face centres it, so 100 with a face of 62 starts at 19; a narrower
    // one starts at 0 and keeps the beginning of the text in view.
    const double left = std::max(0.0, (width() - face) / 2);
    painter.setFont(font());
    painter.setPen(accent);
    painter.drawText(QRectF(left, 0, face - 16, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    Symbols::paint(painter, "chevron.up.chevron.down", QPointF(left + face - 7, height() / 2.0), 9, accent,
                   QFont::Bold);
}

} // namespace qv
