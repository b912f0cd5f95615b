#include "ScorePickers/PickerPopover.h"

#include "QuorvalenDesign/BrandColor.h"

#include <QFrame>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

// The popup's frame: the editor colour under its content, a hairline rim.
class PopoverFrame final : public QFrame {
public:
    explicit PopoverFrame(QWidget* parent) : QFrame(parent, Qt::Popup)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName(QStringLiteral("pickerPopover"));
        setStyleSheet(QStringLiteral("QFrame#pickerPopover { background: %1; border: 1px solid %2; }")
                          .arg(BrandColor::editor().color(this).name(QColor::HexArgb),
                               BrandColor::line().color(this).name(QColor::HexArgb)));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSizeConstraint(QLayout::SetFixedSize);
    }
};

} // namespace

PopoverButton::PopoverButton(Side side, QWidget* parent) : QAbstractButton(parent), side_(side)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, &PopoverButton::openPopover);
}

void PopoverButton::openPopover()
{
    if (popover_ != nullptr || !isEnabled())
        return;
    auto* frame = new PopoverFrame(this);
    frame->layout()->addWidget(makeChoices());
    popover_ = frame;
    connect(frame, &QObject::destroyed, this, [this] {
        update();
        emit popoverClosed();
    });
    frame->adjustSize();
    const QSize size = frame->sizeHint();
    QPoint place = side_ == Side::below ? mapToGlobal(QPoint(0, height() + 4)) : mapToGlobal(QPoint(width() + 4, 0));
    if (const QScreen* shown = screen()) {
        const QRect area = shown->availableGeometry();
        if (side_ == Side::below && place.y() + size.height() > area.bottom())
            place.setY(mapToGlobal(QPoint(0, 0)).y() - 4 - size.height());
        place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() - size.width())));
        place.setY(std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
    }
    frame->move(place);
    frame->show();
    update();
}

void PopoverButton::dismiss()
{
    // Forgotten at once, so that a choice may open the popup again with new content.
    if (QFrame* frame = popover_) {
        popover_ = nullptr;
        frame->close();
    }
}

} // namespace qv
