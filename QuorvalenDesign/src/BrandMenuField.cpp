/*
 * Shows a labelled field with its current value and opens a popover of caller-built content
 * beneath it. A left release inside the field calls open, which creates the Popover, fills it from
 * content_, places it and shows it. However the popover is hidden, its hideEvent calls back into
 * close, which resets isOpen_ and so lets the field open again. Painting, hit testing and popover
 * placement share fieldRect, so they agree on where the field is.
 */
#include "QuorvalenDesign/BrandMenuField.h"

#include "Painting.h"
#include "QuorvalenDesign/AccessibleValueText.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMetrics.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/PopupPlace.h"
#include "QuorvalenDesign/Symbols.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace qv {

namespace {

constexpr double menuFieldHeight = 30;
constexpr double rowGap = 4;
constexpr double fieldPadding = 10;
constexpr double chevronSize = 9;

double labelHeight()
{
    return QFontMetricsF(BrandType::textFont(BrandType::label())).height();
}

// The popover: a popup frame that tells its field when it goes away.
class Popover : public QFrame {
public:
    // `onHide` runs once, at the first hide. The frame deletes itself on close, so holders of a
    // pointer to it must expect it to vanish.
    Popover(QWidget* anchor, std::function<void()> onHide)
        : QFrame(anchor, Qt::Popup), onHide_(std::move(onHide))
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameShape(QFrame::StyledPanel);
        new QVBoxLayout(this);
        layout()->setContentsMargins(0, 0, 0, 0);
    }

protected:
    // The arrows walk the choices as in a menu, wrapping at either end; a control that uses
    // them itself (a list, a text field's completer) keeps them.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->modifiers() == Qt::NoModifier
            && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
            focusNextPrevChild(event->key() == Qt::Key_Down);
            return;
        }
        QFrame::keyPressEvent(event);
    }

    void hideEvent(QHideEvent* event) override
    {
        QFrame::hideEvent(event);
        if (onHide_) {
            // Emptied before the call, so a further hide event, such as one caused by the close
            // below, cannot run it twice.
            std::exchange(onHide_, nullptr)();
        }
        // Hiding alone would not trigger WA_DeleteOnClose; closing does, so a popover dismissed
        // with hide() is freed too.
        close();
    }

private:
    std::function<void()> onHide_;
};

// The first control of the popover that takes typed text, in focus order: typing goes there
// as soon as the popover opens, without a click into it. Buttons and lists keep no focus on
// opening, so a popover of choices shows no focus ring until the user tabs.
QWidget* firstTextInput(QWidget* popover)
{
    // The focus chain is a ring that can also hold widgets outside the popover, hence the ancestor
    // test and the stop on coming back round to the popover.
    for (QWidget* w = popover->nextInFocusChain(); w && w != popover; w = w->nextInFocusChain()) {
        if (popover->isAncestorOf(w) && w->testAttribute(Qt::WA_InputMethodEnabled) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus) && !w->isHidden()) {
            return w;
        }
    }
    return nullptr;
}

} // namespace

BrandMenuField::BrandMenuField(const QString& label, const QString& value, std::optional<double> width,
                               std::optional<QString> spokenValue, std::optional<QString> hint,
                               ContentBuilder content, QWidget* parent)
    : QWidget(parent), label_(label), value_(value), width_(width), spokenValue_(std::move(spokenValue)),
      content_(std::move(content))
{
    setAccessibleName(label);
    setAccessibleDescription(hint.value_or(QString()));
    // A given width fixes the field at that many whole pixels; without one it takes the room its
    // layout offers.
    if (width_) {
        setFixedWidth(static_cast<int>(std::lround(*width_)));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
}

void BrandMenuField::setValue(const QString& value, std::optional<QString> spokenValue)
{
    // Read before the members change, since the announcement needs both the old and the new value.
    // Leaving out `spokenValue` clears the previous one.
    const QString before = accessibleValue();
    value_ = value;
    spokenValue_ = std::move(spokenValue);
    AccessibleValueText::announceChange(this, before, accessibleValue());
    update();
}

QRectF BrandMenuField::fieldRect() const
{
    return {0, labelHeight() + rowGap, static_cast<double>(width()), menuFieldHeight};
}

QRectF BrandMenuField::valueRect() const
{
    const QRectF field = fieldRect();
    // Keeps the text clear of the chevron: in a field 200 wide it gets 200 - 20 - 9 - 8 = 163,
    // from 10 to 173, while the chevron spans 181 to 190.
    return {field.left() + fieldPadding, field.top(), field.width() - 2 * fieldPadding - chevronSize - 8,
            field.height()};
}

QSize BrandMenuField::sizeHint() const
{
    // Adds the same paddings, gap and chevron width that valueRect takes away, so the value fits
    // at its natural size. A fixed width overrides this.
    const double natural = BrandMusicText::size(value_, BrandType::body()).width() + 2 * fieldPadding + 8 + 9;
    return {static_cast<int>(std::ceil(width_.value_or(natural))),
            static_cast<int>(std::ceil(labelHeight() + rowGap + menuFieldHeight))};
}

QWidget* BrandMenuField::popover() const
{
    return popover_.data();
}

void BrandMenuField::open()
{
    // One popover at a time: isOpen_ stays true until the current one hides.
    if (isOpen_) {
        return;
    }
    isOpen_ = true;
    auto* frame = new Popover(this, [this] { close(); });
    popover_ = frame;
    if (content_) {
        // The content receives a function that dismisses the popover. It only hides the frame;
        // hideEvent then does the rest, including the reset of isOpen_.
        frame->layout()->addWidget(content_([this] {
            if (popover_) {
                popover_->hide();
            }
        }));
    }
    // The size has to be settled after the content is added and before the move, because the
    // placement uses it.
    frame->adjustSize();
    const QRectF field = fieldRect();
    frame->move(popupplace::below(*this, field.toAlignedRect(), frame->size(), 2));
    if (QWidget* input = firstTextInput(frame)) {
        input->setFocus(Qt::PopupFocusReason);
    }
    frame->show();
    update();
}

// Only resets the field's state and repaints its rim. It does not hide the popover, which calls
// this while going away.
void BrandMenuField::close()
{
    isOpen_ = false;
    update();
}

void BrandMenuField::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press makes this widget receive the release as well; a press on the label is
    // left to the parent.
    event->setAccepted(fieldRect().contains(event->position()));
}

void BrandMenuField::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && fieldRect().contains(event->position())) {
        open();
    }
}

void BrandMenuField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(BrandType::textFont(BrandType::label()));
    p.setPen(BrandColor::textTertiary().color(this));
    p.drawText(QRectF(0, 0, width(), labelHeight()), Qt::AlignLeft | Qt::AlignVCenter,
               BrandType::styledText(BrandType::label(), label_));

    const QRectF field = fieldRect();
    const QColor rim = isOpen_ ? BrandColor::accent().color(this) : BrandColor::text().color(this, 0.25);
    paintRoundedFrame(p, field, BrandMetrics::radiusControl, BrandColor::well().color(this), rim, 1,
                      CornerStyle::continuous);
    const QPointF chevronCenter(field.right() - fieldPadding - chevronSize / 2, field.center().y());
    Symbols::paint(p, "chevron.up.chevron.down", chevronCenter, chevronSize,
                   BrandColor::textSecondary().color(this), QFont::DemiBold);
    p.setPen(BrandColor::text().color(this));
    BrandMusicText::Options options;
    // A value too wide for its room shrinks to 90 percent at most; beyond that, draw cuts it and
    // adds an ellipsis.
    options.minimumScale = 0.9;
    BrandMusicText::draw(p, valueRect(), value_, BrandType::body(), options);
}

} // namespace qv
