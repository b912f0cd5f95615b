#include "PedalWindow/SignalRun.h"

#include "PedalWindow/HeldPedal.h"
#include "PedalWindow/PedalWindowController.h"
#include "Pedalboard/LoadedPlugin.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include "QuorvalenDesign/HardwareColor.h"
#include "QuorvalenDesign/RoundedFrame.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

constexpr double runDragThreshold = 3;
constexpr double edgeZone = 36;
const QColor onRed = QColor::fromRgbF(0.93f, 0.26f, 0.20f);

std::set<std::string> catalogueIds()
{
    std::set<std::string> ids;
    for (const PedalSpec& spec : PedalSpec::catalogue())
        ids.insert(spec.id().toStdString());
    return ids;
}

void paintCable(QPainter& painter, const QRectF& frame)
{
    const QColor brass = BrandColor::brass().color(ColorScheme::dark);
    const double middle = frame.center().y();
    painter.setPen(Qt::NoPen);
    painter.setBrush(brass);
    painter.drawRoundedRect(QRectF(frame.left(), middle - 3.5, 4, 7), 1, 1);
    painter.drawRoundedRect(QRectF(frame.right() - 4, middle - 3.5, 4, 7), 1, 1);
    const QRectF cord(frame.left() + 4, middle - 2, frame.width() - 8, 4);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(cord, 2, 2);
    painter.setBrush(grey(0.34));
    painter.drawRoundedRect(QRectF(cord.left(), middle - 0.6 - 0.6, cord.width(), 1.2), 0.6, 0.6);
}

// A chip of the run: a dark rounded rectangle with an optional on dot before its text.
void paintChip(QPainter& painter, const RunItem& item, const QColor& rim, double rimWidth, const QColor& fill,
               std::optional<QColor> dot, const QFont& font, const QColor& ink)
{
    paintRoundedFrame(painter, item.frame, 6 + rimWidth / 2, fill, rim, rimWidth);
    QRectF text = item.frame.adjusted(8, 0, -8, 0);
    if (dot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*dot);
        painter.drawEllipse(QRectF(text.left(), item.frame.center().y() - 3, 6, 6));
        text.setLeft(text.left() + 11);
    }
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(text, Qt::AlignVCenter | (dot ? Qt::AlignLeft : Qt::AlignHCenter), item.text);
}

// The strip's content: paints the run's items and hands the pointer to the run.
class RunStrip : public QWidget {
public:
    RunStrip(SignalRun& run, PedalWindowController& controller, QWidget* parent)
        : QWidget(parent), run_(run), controller_(controller)
    {
        setAccessibleName(localized("pedalwindow.chain"));
    }

    void paintItem(QPainter& painter, const RunItem& item) const
    {
        const QColor text = BrandColor::text().color(ColorScheme::dark);
        switch (item.kind) {
        case RunItem::Kind::cable:
            paintCable(painter, item.frame);
            break;
        case RunItem::Kind::end:
            painter.setFont(runEndFont());
            painter.setPen(BrandColor::textSecondary().color(this));
            painter.drawText(item.frame, Qt::AlignCenter, item.text);
            break;
        case RunItem::Kind::stage: {
            QColor rim = BrandColor::brass().color(ColorScheme::dark);
            rim.setAlphaF(0.8f);
            paintChip(painter, item, rim, 1, grey(0.12), std::nullopt, runEndFont(), text);
            break;
        }
        case RunItem::Kind::plugin: {
            const LoadedPlugin* plugin = controller_.plugin(item.id);
            const bool active = plugin && !plugin->bypass;
            QColor rim = BrandColor::brass().color(ColorScheme::dark);
            rim.setAlphaF(0.8f);
            paintChip(painter, item, rim, 1, grey(0.10), active ? onRed : grey(0.22), runChipFont(active),
                      active ? text : BrandColor::textTertiary().color(ColorScheme::dark));
            break;
        }
        case RunItem::Kind::pedal: {
            const bool on = controller_.isOn(QString::fromStdString(item.id));
            const bool selected = controller_.selection() == QString::fromStdString(item.id);
            paintChip(painter, item,
                      selected ? BrandColor::accent().color(ColorScheme::dark)
                               : BrandColor::line().color(ColorScheme::dark),
                      selected ? 1.5 : 1, grey(0.10), on ? onRed : grey(0.22), runChipFont(on),
                      on ? text : BrandColor::textTertiary().color(ColorScheme::dark));
            break;
        }
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const std::optional<std::string>& dragging = run_.drag().dragging();
        for (const RunItem& item : run_.items())
            if (!dragging || item.id != *dragging)
                paintItem(painter, item);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            run_.pressed(event->position());
    }
    void mouseMoveEvent(QMouseEvent* event) override { run_.moved(event->position()); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            run_.released(event->position());
    }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        run_.menuRequested(event->pos(), event->globalPos());
    }

private:
    SignalRun& run_;
    PedalWindowController& controller_;
};

// A picture of one chip, carried while it is dragged.
class ChipPicture : public QWidget {
public:
    ChipPicture(const RunStrip& strip, const RunItem& item) : strip_(strip), item_(item)
    {
        resize(item.frame.size().toSize());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        RunItem placed = item_;
        placed.frame.moveTopLeft(QPointF(0, 0));
        strip_.paintItem(painter, placed);
    }

private:
    const RunStrip& strip_;
    RunItem item_;
};

} // namespace

SignalRun::SignalRun(PedalWindowController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller), scroll_(new QScrollArea(this)), strip_(nullptr),
      held_(nullptr), classic_(new QPushButton(localized("pedalwindow.chain.classic"), this)),
      scrollTimer_(new QTimer(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(
        new TokenLabel(BrandType::styledText(BrandType::label(), localized("pedalwindow.chain")),
                       BrandType::textFont(BrandType::label()), BrandColor::textTertiary(), this));
    header->addStretch();
    classic_->setFlat(true);
    classic_->setCursor(Qt::PointingHandCursor);
    classic_->setFont(BrandType::font(BrandType::caption().size, BrandWeight::semibold));
    classic_->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1; }")
                                .arg(BrandColor::accent().color(this).name()));
    reportQuickHelpHover(classic_, "guide.amp.pedals.classic");
    connect(classic_, &QAbstractButton::clicked, this, [this] { controller_.restoreClassicOrder(); });
    header->addWidget(classic_);
    column->addLayout(header);

    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFixedHeight(40);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    strip_ = new RunStrip(*this, controller_, scroll_);
    scroll_->setWidget(strip_);
    strip_->setAutoFillBackground(false);
    held_ = new HeldPedal(scroll_->viewport());
    column->addWidget(scroll_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    reportQuickHelpHover(this, "guide.amp.pedals.order");

    scrollTimer_->setInterval(125);
    connect(scrollTimer_, &QTimer::timeout, this, &SignalRun::scrollStep);
    sync();
}

PedalChain::Order SignalRun::shownOrder() const
{
    return drag_.liveOrder().value_or(controller_.currentOrder());
}

QAbstractButton* SignalRun::classicButton() const
{
    return classic_;
}

bool SignalRun::showsClassicButton() const
{
    return !classic_->isHidden();
}

void SignalRun::sync()
{
    items_ = layoutRun(
        shownOrder(),
        [this](const std::string& id) -> std::optional<QString> {
            if (const LoadedPlugin* plugin = controller_.plugin(id))
                return QString::fromStdString(plugin->name);
            return std::nullopt;
        },
        [this](const std::string& id) { return controller_.isOn(QString::fromStdString(id)); });
    const double width = items_.empty() ? 0 : items_.back().frame.right();
    strip_->setFixedSize(int(std::ceil(width)), 40);
    classic_->setVisible(controller_.currentOrder() != PedalChain::defaultOrderList());
    strip_->update();
}

std::optional<PedalChain::Order> SignalRun::steppedOrder(const std::string& id, int step) const
{
    const PedalChain::Order& order = controller_.currentOrder();
    return PedalChain::stepOrder(id, step, std::set<std::string>(order.begin(), order.end()), order);
}

const RunItem* SignalRun::itemAt(QPointF point) const
{
    for (const RunItem& item : items_)
        if (item.kind != RunItem::Kind::cable && item.frame.contains(point))
            return &item;
    return nullptr;
}

ChainDrag::Frames SignalRun::frames() const
{
    ChainDrag::Frames result;
    for (const RunItem& item : items_)
        if (!item.id.empty())
            result[item.id] = item.frame;
    return result;
}

QPointF SignalRun::contentOrigin() const
{
    return strip_->pos();
}

QPointF SignalRun::viewportPoint(QPointF stripPoint) const
{
    return stripPoint + contentOrigin();
}

void SignalRun::pressed(QPointF point)
{
    const RunItem* item = itemAt(point);
    if (item)
        press_ = std::pair{item->id, viewportPoint(point)};
    else
        press_.reset();
}

void SignalRun::moved(QPointF point)
{
    const QPointF location = viewportPoint(point);
    if (drag_.dragging()) {
        if (drag_.move(location, frames(), catalogueIds(), contentOrigin()))
            sync();
        held_->follow(drag_.hand());
        return;
    }
    if (!press_ || QLineF(press_->second, location).length() < runDragThreshold)
        return;
    const auto found = std::find_if(items_.begin(), items_.end(), [this](const RunItem& candidate) {
        return candidate.id == press_->first;
    });
    if (found == items_.end()
        || (found->kind != RunItem::Kind::pedal && found->kind != RunItem::Kind::plugin))
        return;
    // A copy: selecting the pedal lays the run out again.
    const RunItem item = *found;
    if (!drag_.begin(item.id, press_->second, frames(), controller_.currentOrder(), contentOrigin()))
        return;
    if (item.kind == RunItem::Kind::pedal)
        controller_.select(QString::fromStdString(item.id));
    ChipPicture picture(*static_cast<RunStrip*>(strip_), item);
    held_->carry(&picture);
    scrollTimer_->start();
    drag_.move(location, frames(), catalogueIds(), contentOrigin());
    held_->follow(drag_.hand());
    sync();
}

void SignalRun::released(QPointF point)
{
    const std::optional<std::pair<std::string, QPointF>> press = std::exchange(press_, std::nullopt);
    if (drag_.dragging()) {
        scrollTimer_->stop();
        held_->drop();
        const std::optional<PedalChain::Order> order = drag_.finish(controller_.currentOrder());
        if (order)
            controller_.applyOrder(*order);
        sync();
        return;
    }
    const RunItem* item = itemAt(point);
    if (!press || !item || item->id != press->first)
        return;
    const std::string id = item->id;
    if (item->kind == RunItem::Kind::pedal)
        controller_.select(QString::fromStdString(id));
    else if (item->kind == RunItem::Kind::plugin)
        controller_.showPluginEditor(id);
}

void SignalRun::menuRequested(QPointF point, QPoint globalPosition)
{
    const RunItem* found = itemAt(point);
    if (!found || (found->kind != RunItem::Kind::pedal && found->kind != RunItem::Kind::plugin))
        return;
    const std::string id = found->id;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const auto& [key, step] :
         {std::pair{"pedalwindow.chain.earlier", -1}, std::pair{"pedalwindow.chain.later", 1}}) {
        const std::optional<PedalChain::Order> order = steppedOrder(id, step);
        QAction* move = menu->addAction(localized(key));
        move->setEnabled(order.has_value());
        if (order)
            connect(move, &QAction::triggered, this,
                    [this, order = *order] { controller_.applyOrder(order); });
    }
    menu->popup(globalPosition);
}

void SignalRun::scrollStep()
{
    if (!drag_.dragging())
        return;
    const double x = drag_.hand().location.x();
    const double width = scroll_->viewport()->width();
    const double originX = contentOrigin().x();
    std::optional<double> target;
    if (x > width - edgeZone) {
        for (const RunItem& item : items_)
            if (!item.id.empty() && item.frame.left() > 1 - originX) {
                target = item.frame.left();
                break;
            }
    } else if (x < edgeZone) {
        for (const RunItem& item : items_)
            if (!item.id.empty() && item.frame.left() < -1 - originX)
                target = item.frame.left();
    }
    if (!target)
        return;
    scroll_->horizontalScrollBar()->setValue(int(std::round(*target)));
    if (drag_.refresh(frames(), catalogueIds(), contentOrigin()))
        sync();
}

} // namespace qv
