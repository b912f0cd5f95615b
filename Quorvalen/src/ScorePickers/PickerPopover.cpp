#include "ScorePickers/PickerPopover.h"

#include "QuorvalenDesign/PopupPlace.h"

#include "QuorvalenDesign/BrandColor.h"

#include <QAccessible>
#include <QFrame>
#include <QVBoxLayout>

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

void PopoverButton::setSpokenValue(QString value)
{
    if (value == spokenValue_)
        return;
    spokenValue_ = std::move(value);
    QAccessibleValueChangeEvent changed(this, spokenValue_);
    QAccessible::updateAccessibility(&changed);
}

PopoverButton::~PopoverButton()
{
    // A popup still open, or closed but not yet deleted, goes with the button as its child,
    // after this class is gone: its end must not reach the half-destroyed button.
    for (PopoverFrame* frame : findChildren<PopoverFrame*>(Qt::FindDirectChildrenOnly))
        frame->disconnect(this);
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
    frame->move(side_ == Side::below ? popupplace::below(*this, rect(), size, 4)
                : side_ == Side::above
                    ? popupplace::above(*this, rect(), size, 4)
                    : popupplace::keptOnScreen(*this, mapToGlobal(QPoint(width() + 4, 0)), size));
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
