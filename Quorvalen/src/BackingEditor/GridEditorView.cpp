#include "BackingEditor/GridEditorView.h"

#include "BackingEditor/ChartBarEdits.h"
#include "BackingEditor/SongEditorController.h"

#include "Shell/Localization/Localizer.h"

#include <QuorvalenBacking/Library/BackingPassage.h>
#include <QuorvalenDesign/BrandColor.h>
#include <QuorvalenDesign/BrandType.h>

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

const QString barPrefix = QStringLiteral("bar:");

QColor tokenColor(std::string_view id, const QWidget* widget, double alpha = 1)
{
    for (const auto& token : BrandColor::all())
        if (token.id == id)
            return token.color(widget, alpha);
    return BrandColor::text().color(widget, alpha);
}

std::vector<std::int64_t> pulsesOfBars(const ChordChart& chart)
{
    std::vector<std::int64_t> pulses;
    for (const auto& meter : chart.barMeters())
        pulses.push_back(meter.pulses);
    return pulses;
}

std::optional<std::int64_t> draggedBar(const QString& text)
{
    if (!text.startsWith(barPrefix))
        return std::nullopt;
    bool ok = false;
    const auto bar = text.mid(barPrefix.size()).toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(bar) : std::nullopt;
}

} // namespace

GridEditorView::GridEditorView(SongEditorController& controller, QString windowID, QWidget* parent)
    : QWidget(parent), controller_(controller), windowID_(std::move(windowID))
{
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setAccessibleName(localized("backing.editor.pane.grid"));
    drop_.window = windowID_;
    drop_.accepts = [this](const QString& text) {
        const auto bar = draggedBar(text);
        return bar && chartedit::canMoveBar(controller_.chart(), *bar);
    };
    drop_.targeted = [this](bool on) {
        if (!on)
            dropBar_.reset();
        update();
    };
    drop_.perform = [this](const QString& text) {
        const auto from = draggedBar(text);
        if (from && landingBar_)
            controller_.editChart([&](ChordChart& chart) { chartedit::moveBar(chart, *from, *landingBar_); });
    };
    connect(&controller_, &SongEditorController::changed, this, [this] {
        updateGeometry();
        update();
    });
}

GridGeometry GridEditorView::geometry() const
{
    return GridGeometry(width(), pulsesOfBars(controller_.chart()));
}

QSize GridEditorView::sizeHint() const
{
    return {720, static_cast<int>(GridGeometry(720, pulsesOfBars(controller_.chart())).height())};
}

QSize GridEditorView::minimumSizeHint() const
{
    return {400, static_cast<int>(geometry().height())};
}

void GridEditorView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), BrandColor::editor().color(this));
    const ChordChart chart = controller_.chart();
    const auto meters = chart.barMeters();
    const GridGeometry geometry = this->geometry();
    const auto count = static_cast<std::int64_t>(chart.bars.size());
    for (std::int64_t bar = 0; bar < count; ++bar)
        paintBar(painter, geometry, chart.bars[static_cast<std::size_t>(bar)], meters[static_cast<std::size_t>(bar)].pulses, bar);
    if (dropBar_ && *dropBar_ < count) {
        const QRectF target = geometry.barRect(*dropBar_);
        painter.setPen(QPen(BrandColor::accent().color(this), 3));
        painter.drawLine(target.topLeft() + QPointF(0, GridGeometry::bandHeight), target.bottomLeft());
    }
}

void GridEditorView::paintBar(QPainter& painter, const GridGeometry& geometry, const ChartBar& written,
                              std::int64_t pulses, std::int64_t bar) const
{
    const QRectF cell = geometry.barRect(bar);
    const QRectF band(cell.left(), cell.top(), cell.width(), GridGeometry::bandHeight);
    const QRectF beatArea = cell.adjusted(0, GridGeometry::bandHeight, 0, 0);
    const bool selected = bar == controller_.selectedBar();

    painter.setPen(Qt::NoPen);
    painter.setBrush(BrandColor::text().color(this, selected ? 0.10 : 0.05));
    painter.drawRoundedRect(beatArea.adjusted(1, 1, -1, -1), 4, 4);

    if (written.section) {
        const auto token = sectionColorToken(written.section);
        painter.setPen(tokenColor(token, this));
        painter.setFont(BrandType::font(11, BrandWeight::semibold));
        painter.drawText(band.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(*written.section));
        painter.fillRect(QRectF(beatArea.left(), beatArea.top(), 3, beatArea.height()), tokenColor(token, this));
    }
    QStringList marks;
    if (written.meter)
        marks << QString::fromStdString(written.meter->description());
    if (written.repeatStart)
        marks << QStringLiteral("𝄆");
    if (written.ending)
        marks << QString::number(*written.ending) + QLatin1Char('.');
    if (written.repeatEnd)
        marks << QStringLiteral("𝄇×") + QString::number(*written.repeatEnd);
    if (!marks.isEmpty()) {
        painter.setPen(BrandColor::textSecondary().color(this));
        painter.setFont(BrandType::font(10, BrandWeight::medium));
        painter.drawText(band.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, marks.join(QLatin1Char(' ')));
    }

    for (std::int64_t beat = 0; beat < pulses; ++beat) {
        const QRectF slot = geometry.slotRect(bar, beat);
        if (selected && beat == controller_.selectedBeat()) {
            painter.setPen(QPen(BrandColor::accent().color(this), 2));
            painter.setBrush(BrandColor::accent().color(this, 0.18));
            painter.drawRoundedRect(slot.adjusted(2, 2, -2, -2), 4, 4);
        }
        if (beat > 0) {
            painter.setPen(QPen(BrandColor::line().color(this), 1, Qt::DotLine));
            painter.drawLine(QPointF(slot.left(), slot.top() + 10), QPointF(slot.left(), slot.bottom() - 10));
        }
    }
    painter.setFont(BrandType::font(15, BrandWeight::semibold));
    for (const auto& chord : written.chords) {
        if (chord.beat >= pulses)
            continue;
        const QRectF slot = geometry.slotRect(bar, chord.beat);
        painter.setPen(chord.isNoChord() ? BrandColor::textTertiary().color(this) : BrandColor::music().color(this));
        const QRectF text(slot.left() + 6, slot.top(), cell.right() - slot.left() - 8, slot.height());
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(QString::fromStdString(chord.symbol), Qt::ElideRight, int(text.width())));
    }
    painter.setPen(QPen(BrandColor::line().color(this), 1));
    painter.drawLine(QPointF(cell.right(), beatArea.top() + 4), QPointF(cell.right(), beatArea.bottom() - 4));
}

void GridEditorView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    pressedBar_.reset();
    if (const auto place = geometry().placeAt(event->position())) {
        controller_.select(place->bar, place->beat);
        pressedBar_ = place->bar;
        pressPoint_ = event->position().toPoint();
    }
}

void GridEditorView::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressedBar_ || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - pressPoint_).manhattanLength() < QApplication::startDragDistance())
        return;
    const auto bar = *pressedBar_;
    pressedBar_.reset();
    if (chartedit::canMoveBar(controller_.chart(), bar))
        startBarDrag(bar);
}

void GridEditorView::startBarDrag(std::int64_t bar)
{
    auto* drag = new QDrag(this);
    drag->setMimeData(ScoreDropDelegate::itemProvider(barPrefix + QString::number(bar), windowID_).release());
    drag->exec(Qt::MoveAction);
}

void GridEditorView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (const auto place = geometry().placeAt(event->position())) {
        controller_.select(place->bar, place->beat);
        emit chooseChord(geometry().slotRect(place->bar, place->beat).toAlignedRect());
    }
}

void GridEditorView::keyPressEvent(QKeyEvent* event)
{
    using Move = SongEditorController::Move;
    if (handleCommandKey(event))
        return;
    switch (event->key()) {
    case Qt::Key_Up:
        controller_.moveSelection(Move::up);
        break;
    case Qt::Key_Down:
        controller_.moveSelection(Move::down);
        break;
    case Qt::Key_Left:
        controller_.moveSelection(Move::left);
        break;
    case Qt::Key_Right:
        controller_.moveSelection(Move::right);
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        controller_.deleteChord();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit chooseChord(geometry().slotRect(controller_.selectedBar(), controller_.selectedBeat()).toAlignedRect());
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool GridEditorView::handleCommandKey(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy))
        controller_.copy();
    else if (event->matches(QKeySequence::Cut))
        controller_.cut();
    else if (event->matches(QKeySequence::Paste))
        controller_.paste();
    else if (event->matches(QKeySequence::Undo))
        controller_.undo();
    else if (event->modifiers() == Qt::AltModifier && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right))
        controller_.nudge(event->key() == Qt::Key_Left ? -1 : 1);
    else
        return false;
    return true;
}

void GridEditorView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!drop_.validateDrop(event->mimeData()))
        return event->ignore();
    event->acceptProposedAction();
    drop_.dropEntered(event->mimeData());
}

void GridEditorView::dragMoveEvent(QDragMoveEvent* event)
{
    const auto place = geometry().placeAt(event->position());
    dropBar_ = place ? std::optional(place->bar) : std::nullopt;
    if (place && drop_.dropUpdated(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
    update();
}

void GridEditorView::dragLeaveEvent(QDragLeaveEvent*)
{
    drop_.dropExited();
}

void GridEditorView::dropEvent(QDropEvent* event)
{
    const auto place = geometry().placeAt(event->position());
    landingBar_ = place ? std::optional(place->bar) : std::nullopt;
    if (place && drop_.performDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
    landingBar_.reset();
    dropBar_.reset();
    update();
}

} // namespace qv
