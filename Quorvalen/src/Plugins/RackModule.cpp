/*
 * Paints the rack's modules and the panel below them by hand and turns mouse releases into request
 * signals. The geometry of a module's buttons lives in partRect, which painting, hit testing, tool
 * tips and the spoken parts share, so a button moved there moves for all of them. State flows one
 * way: the owner passes it in through setState, and a press only emits a signal without changing
 * what the module shows.
 */
#include "Plugins/RackModule.h"

#include "Plugins/RackDrawing.h"
#include "Plugins/SpokenPartsAccessible.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/HardwareColor.h"

#include <QHelpEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace qv {

namespace {

constexpr double earWidth = 18;
constexpr double spacing = 12;

// Elides the text to the box, with the width rounded down so that the measured text never exceeds
// it. The font and pen stay set on the painter, so code that paints afterwards must choose its
// own.
void drawLine(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
              const QColor& colour, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, alignment,
                     QFontMetrics(font).elidedText(text, Qt::ElideRight, static_cast<int>(box.width())));
}

} // namespace

RackModule::RackModule(RackModuleState state, QWidget* parent) : QWidget(parent), state_(std::move(state))
{
    // Comes before the accessible name is set, because announcing a name change can already make
    // Qt look up this widget's element.
    SpokenPartsAccessible::install<RackModule>();
    setFixedHeight(height);
    setMinimumWidth(RackModule::leastWidth);
    setAccessibleName(state_.name + QStringLiteral(", ") + state_.maker);
}

void RackModule::setState(RackModuleState state)
{
    // The comparison includes the thumbnail's pixels, so passing an equal state again causes
    // neither a repaint nor a name change.
    if (state == state_)
        return;
    state_ = std::move(state);
    setAccessibleName(state_.name + QStringLiteral(", ") + state_.maker);
    update();
}

// Power and the editor's left edge are measured from the left, the other buttons from the right,
// and the editor takes what remains. At a width of 640, power spans 56 to 82, the editor 112 to
// 544, the move buttons 556 to 576 and remove 588 to 610. A new part or a changed size has to be
// carried through both chains and leastWidth.
QRectF RackModule::partRect(Part part) const
{
    const double mid = height / 2.0;
    const double right = width() - earWidth - spacing;
    switch (part) {
    case Part::power:
        return {earWidth + spacing + 14 + spacing, mid - 13, 26, 26};
    case Part::editor: {
        const double left = earWidth + spacing + 14 + spacing + 26 + spacing + 6 + spacing;
        return {left, 8, right - 22 - spacing - 20 - spacing - left, height - 16.0};
    }
    case Part::moveUp:
        // With mid at 32, up covers 13 to 31 and down 33 to 51, so a gap of 2 separates them.
        return {right - 22 - spacing - 20, mid - 19, 20, 18};
    case Part::moveDown:
        return {right - 22 - spacing - 20, mid + 1, 20, 18};
    case Part::remove:
        return {right - 22, mid - 11, 22, 22};
    case Part::none:
        break;
    }
    // Part::none yields an empty rectangle, which contains no point.
    return {};
}

std::vector<SpokenPart> RackModule::spokenParts()
{
    const std::string name = state_.name.toStdString();
    // The press emits without looking at the move flag itself. The flag travels as the part's
    // enabled value, and the accessible element checks that before it runs the press.
    const auto move = [this](Part part, bool up) {
        const bool can = up ? state_.canMoveUp : state_.canMoveDown;
        return SpokenPart{partRect(part),
                          localized(up ? "a11y.plugins.move.up.label" : "a11y.plugins.move.down.label"),
                          {},
                          localized(up ? "a11y.plugins.move.up.hint" : "a11y.plugins.move.down.hint"),
                          can,
                          [this, up] {
                              if (up)
                                  emit moveUpRequested();
                              else
                                  emit moveDownRequested();
                          }};
    };
    // A part's position in this list is its key for assistive technology. Moves that are not
    // possible therefore stay in the list as disabled, so that the remove button keeps index 4.
    return {bypassPart(partRect(Part::power), state_.name, state_.bypassed, [this] { emit bypassToggled(); }),
            editorPart(partRect(Part::editor), state_.name, state_.maker, [this] { emit editorRequested(); }),
            move(Part::moveUp, true),
            move(Part::moveDown, false),
            {partRect(Part::remove),
             localizedFormat("a11y.plugins.remove.label", {name}),
             {},
             localized("a11y.plugins.remove.hint"),
             true,
             [this] { emit removeRequested(); }}};
}

// The rectangles do not overlap at leastWidth or wider, so the order of the search does not
// matter. The ears, the number, the LED and the gaps give Part::none.
RackModule::Part RackModule::partAt(QPointF point) const
{
    for (const Part part : {Part::power, Part::editor, Part::moveUp, Part::moveDown, Part::remove}) {
        if (partRect(part).contains(point))
            return part;
    }
    return Part::none;
}

void RackModule::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel of inset centres the 1-wide border on whole pixels, which keeps it sharp and
    // inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(frame.topLeft(), frame.bottomLeft());
    fill.setColorAt(0, grey(0.17));
    fill.setColorAt(1, grey(0.11));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(255, 255, 255, 20), 1));
    painter.drawPath(continuousRoundedRect(frame, 3));
    // The ear column runs from 8 to 56, so its screws cover 14 to 22 and 42 to 50, equally far
    // from the module's top and bottom.
    RackDrawing::paintEar(painter, QRectF(0, 8, earWidth, height - 16));
    RackDrawing::paintEar(painter, QRectF(width() - earWidth, 8, earWidth, height - 16));

    const QFont number = BrandType::monospacedDigits(BrandType::font(10, BrandWeight::bold));
    drawLine(painter, QRectF(earWidth + spacing, 0, 14, height), QString::number(state_.index), number,
             grey(0.55), Qt::AlignCenter);

    const QColor success = BrandColor::success().color(this);
    const QRectF power = partRect(Part::power);
    painter.setPen(Qt::NoPen);
    painter.setBrush(grey(0.12));
    painter.drawEllipse(power);
    Symbols::paint(painter, "power", power.center(), 11, state_.bypassed ? grey(0.4) : success, QFont::Bold);
    painter.setPen(Qt::NoPen);
    painter.setBrush(state_.bypassed ? grey(0.22) : success);
    painter.drawEllipse(QRectF(power.right() + spacing, height / 2.0 - 3, 6, 6));

    const QRectF editor = partRect(Part::editor);
    // The plate sits at the right end of the editor part, and the name and maker get the rest less
    // a gap of 8. At a width of 640 the plate spans 374 to 544 and the texts 112 to 366. A release
    // on either opens the editor, since both lie inside that part.
    const QRectF plate(editor.right() - 170, height / 2.0 - 23, 170, 46);
    const QRectF names(editor.left(), editor.top(), plate.left() - 8 - editor.left(), editor.height());
    drawLine(painter, QRectF(names.left(), height / 2.0 - 16, names.width(), 16), state_.name.toUpper(),
             BrandType::font(12, QFont::Bold, 1.2), grey(0.92));
    drawLine(painter, QRectF(names.left(), height / 2.0 + 1, names.width(), 13), state_.maker,
             BrandType::font(9, BrandWeight::medium), grey(0.6));
    RackDrawing::paintPlate(painter, plate, state_.thumbnail, state_.bypassed);

    // Full opacity is put back after each chevron, or the next symbol would inherit the fading.
    const auto chevron = [&](Part part, const char* symbol, bool enabled) {
        painter.setOpacity(enabled ? 1.0 : 0.3);
        Symbols::paint(painter, symbol, partRect(part).center(), 9, grey(0.75), QFont::Bold);
        painter.setOpacity(1.0);
    };
    chevron(Part::moveUp, "chevron.up", state_.canMoveUp);
    chevron(Part::moveDown, "chevron.down", state_.canMoveDown);
    Symbols::paint(painter, "trash", partRect(Part::remove).center(), 11, BrandColor::danger().color(this));
}

// The part under the release point decides which signal goes out. A move goes out only if its flag
// allows it, in step with the faded chevron, while the other buttons need no such check.
void RackModule::mouseReleaseEvent(QMouseEvent* event)
{
    switch (partAt(event->position())) {
    case Part::power:
        emit bypassToggled();
        break;
    case Part::editor:
        emit editorRequested();
        break;
    case Part::moveUp:
        if (state_.canMoveUp)
            emit moveUpRequested();
        break;
    case Part::moveDown:
        if (state_.canMoveDown)
            emit moveDownRequested();
        break;
    case Part::remove:
        emit removeRequested();
        break;
    case Part::none:
        break;
    }
}

// Tool tips are handled here because the text depends on the part under the pointer and, for
// power, on the bypass state. Other events go to QWidget.
bool RackModule::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    QString tip;
    switch (partAt(help->pos())) {
    case Part::power:
        tip = localized(state_.bypassed ? "plugins.tooltip.activate" : "plugins.tooltip.bypass");
        break;
    case Part::editor:
        tip = localized("plugins.tooltip.open_ui");
        break;
    case Part::remove:
        tip = localized("plugins.tooltip.remove");
        break;
    default:
        break;
    }
    // The move buttons and the gaps have no tip, so moving onto them takes down one still showing
    // from a neighbouring part.
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, this);
    return true;
}

RackBlank::RackBlank(bool isEmpty, QWidget* parent) : QWidget(parent)
{
    setMinimumWidth(RackModule::leastWidth);
    setEmpty(isEmpty);
}

void RackBlank::setEmpty(bool isEmpty)
{
    // There is no early return for an unchanged flag: the constructor relies on this call to set
    // the height and the accessible name even when isEmpty equals the member's default.
    isEmpty_ = isEmpty;
    setFixedHeight(isEmpty_ ? 64 : 40);
    setAccessibleName(isEmpty_ ? localized("plugins.empty.title") + QStringLiteral(", ")
                                     + localized("plugins.rack.empty")
                               : localized("plugins.rack.blank"));
    update();
}

void RackBlank::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(grey(0.09));
    painter.drawPath(continuousRoundedRect(rect(), 3));
    RackDrawing::paintEar(painter, QRectF(0, 0, earWidth, height()));
    RackDrawing::paintEar(painter, QRectF(width() - earWidth, 0, earWidth, height()));
    const QRectF text = QRectF(rect()).adjusted(earWidth + 8, 0, -earWidth - 8, 0);
    if (!isEmpty_) {
        drawLine(painter, text, localized("plugins.rack.blank"), BrandType::font(BrandType::caption()),
                 grey(0.4), Qt::AlignCenter);
        return;
    }
    // The title is aligned to the bottom of the upper box and the message to the top of the lower
    // one. At a height of 64 both boxes meet at y = 34, which keeps the two lines together around
    // the middle.
    drawLine(painter, text.adjusted(0, 0, 0, -text.height() / 2 + 2), localized("plugins.empty.title"),
             BrandType::font(BrandType::caption().size, BrandWeight::semibold), grey(0.6),
             Qt::AlignHCenter | Qt::AlignBottom);
    drawLine(painter, text.adjusted(0, text.height() / 2 + 2, 0, 0), localized("plugins.rack.empty"),
             BrandType::font(10, BrandWeight::regular), grey(0.55), Qt::AlignHCenter | Qt::AlignTop);
}

void RackArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    RackDrawing::paintRails(painter, rect());
}

} // namespace qv
