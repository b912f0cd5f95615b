/*
 * Draws the add tile and opens a popup list of pedals when it is clicked. The list is built from
 * onBoard_ at each opening, so setBoard affects the next list and not one already open. list_ ties
 * the parts together: while it is set, a second list is refused; picking a pedal or the list's
 * destruction clears it.
 */
#include "PedalWindow/PedalAddTile.h"

#include "PedalWindow/PedalAddList.h"
#include "QuorvalenDesign/PopupPlace.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv {

PedalAddTile::PedalAddTile(double height, std::set<std::string> onBoard,
                           std::function<void(const QString&)> onAdd, QWidget* parent)
    : QAbstractButton(parent), height_(height), onBoard_(std::move(onBoard)), onAdd_(std::move(onAdd))
{
    setAccessibleName(localized("pedalwindow.board.add"));
    setCursor(Qt::PointingHandCursor);
    resize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, &PedalAddTile::open);
}

PedalAddTile::~PedalAddTile()
{
    // The list is created without a parent, so Qt would not delete it along with the tile. When
    // none is open this deletes null, which does nothing.
    delete list_;
}

void PedalAddTile::setBoard(double height, std::set<std::string> onBoard)
{
    height_ = height;
    onBoard_ = std::move(onBoard);
    resize(sizeHint());
    update();
}

QSize PedalAddTile::sizeHint() const
{
    return QSize(int(tileWidth), int(std::ceil(std::max(height_, 120.0))));
}

void PedalAddTile::open()
{
    if (list_)
        return;
    list_ = new PedalAddList(onBoard_, [this](const QString& id) {
        // The list closes before the pedal is added; adding may rebuild the board and delete this
        // tile, so nothing of it is touched afterwards.
        const auto onAdd = onAdd_;
        // list_ is cleared before the callback runs. Should the callback delete the tile, its
        // destructor then finds null and does not delete the list while the click in it is still
        // being handled.
        QWidget* list = std::exchange(list_, nullptr);
        list->close();
        if (onAdd)
            onAdd(id);
    });
    list_->setWindowFlag(Qt::Popup);
    list_->setAttribute(Qt::WA_DeleteOnClose);
    // A closed list is destroyed later, when control returns to the event loop. If another list
    // has been opened by then, list_ points to that one, and the comparison keeps it from being
    // cleared.
    connect(list_, &QObject::destroyed, this, [this, list = list_] {
        if (list_ == list)
            list_ = nullptr;
    });
    // Beside the tile's trailing edge, kept on its screen.
    list_->move(popupplace::keptOnScreen(
        *this, mapToGlobal(QPoint(width() + 6, (height() - list_->height()) / 2)), list_->size()));
    list_->show();
}

void PedalAddTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen dashes(BrandColor::text().color(this, 0.3), 1.2);
    // Dash lengths count in pen widths, so dividing by 1.2 gives dashes of 5 points and gaps of 4.
    dashes.setDashPattern({5 / 1.2, 4 / 1.2});
    painter.setPen(dashes);
    painter.setBrush(Qt::NoBrush);
    // Inset by half the pen's width, so that the whole stroke falls inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6), 9.4, 9.4);

    const QColor ink = BrandColor::textSecondary().color(this);
    const QFont caption = BrandType::font(BrandType::caption().size, BrandWeight::semibold);
    const QRectF textArea(8, 0, width() - 16, height());
    const QRectF label = QFontMetricsF(caption).boundingRect(textArea, Qt::AlignCenter | Qt::TextWordWrap,
                                                             localized("pedalwindow.board.add"));
    // Symbol, gap and caption are centred as one stack. With a height of 150 and a caption 14 high
    // the stack is 42 and starts at 54; the symbol is centred at 64 and the caption begins at 82.
    const double stack = 20 + 8 + label.height();
    const double top = (height() - stack) / 2;
    Symbols::paint(painter, "plus", QPointF(width() / 2.0, top + 10), 20, ink, QFont::DemiBold);
    painter.setFont(caption);
    painter.setPen(ink);
    painter.drawText(QRectF(8, top + 28, width() - 16, label.height()), Qt::AlignHCenter | Qt::TextWordWrap,
                     localized("pedalwindow.board.add"));
}

} // namespace qv
