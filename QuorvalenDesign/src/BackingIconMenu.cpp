/*
 * Shows the current choice as an icon button and opens a popup list of the options, or a short
 * notice when the menu is unavailable. toggleOpen() builds a new popup for each opening through
 * buildContent(), so the list reflects the selection and availability of that moment and an open
 * one is not updated. A clicked row stores its option, emits selected and closes the popup. The
 * rows handle the arrow keys among themselves and scroll into view as they gain focus.
 */
#include "QuorvalenDesign/BackingIconControls.h"

#include "Painting.h"
#include "QuorvalenDesign/AccessibleValueText.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/DesignText.h"
#include "QuorvalenDesign/PopupPlace.h"
#include "QuorvalenDesign/Symbols.h"
#include "QuorvalenDesign/TemplateImage.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// One row of the popover list, spoken as a button, selected on the current choice. The arrow
// keys go to the row above or below, Return and Space choose.
class MenuRow : public QAbstractButton, public AccessibleControl {
public:
    MenuRow(std::string icon, const QString& label, bool current, QWidget* parent)
        : QAbstractButton(parent), icon_(std::move(icon)), current_(current)
    {
        setText(label);
        setAccessibleName(label);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumWidth(200);
        setFixedHeight(27);
    }

    bool isCurrent() const { return current_; }

    // As wide as its label needs between the icon and the checkmark, so that no label is cut.
    QSize sizeHint() const override
    {
        // A label 150.2 wide gives 37 + 151 + 32 = 220, while one 100 wide gives 169 and falls
        // back to the minimum of 200. The font must be the one paintEvent() uses, or labels could
        // be cut.
        const QFontMetricsF metrics(BrandType::textFont(BrandType::control()));
        return {
            std::max(minimumWidth(),
                     textLeft + static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + textRight),
            height()};
    }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return current_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        // Return and Enter click here; Space is left to QAbstractButton.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            click();
            return;
        }
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // MenuRow declares no meta-object of its own, so the search matches QAbstractButton.
            // The rows must therefore stay the only buttons directly inside the list's content.
            const QList<MenuRow*> rows = parentWidget()->findChildren<MenuRow*>(Qt::FindDirectChildrenOnly);
            // The list does not wrap: Up on the first row gives -1 and Down on the last of three
            // gives 3, and both are ignored.
            const qsizetype next = rows.indexOf(this) + (key == Qt::Key_Down ? 1 : -1);
            if (next >= 0 && next < rows.size())
                rows[next]->setFocus(Qt::TabFocusReason);
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QAbstractButton::focusInEvent(event);
        // The list opens on the current choice, already marked; a row the arrows went to is lit.
        keyed_ = event->reason() != Qt::PopupFocusReason;
        // A list folded into the screen scrolls to the row the keyboard is on.
        for (QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                // Only the nearest scroll area is moved; the search stops there.
                scroll->ensureWidgetVisible(this, 0, 0);
                break;
            }
        update();
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QAbstractButton::focusOutEvent(event);
        update();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hasFocus() && keyed_)
            p.fillRect(rect(), BrandColor::text().color(this, 0.08));
        const QColor color = current_ ? BrandColor::accent().color(this) : BrandColor::text().color(this);
        const double middle = height() / 2.0;
        // The icon spans 10 to 27, which leaves 10 pixels before the label at textLeft.
        TemplateImage::paint(p, icon_, QRectF(10, middle - 8.5, 17, 17), color);
        p.setPen(color);
        p.setFont(BrandType::textFont(BrandType::control()));
        p.drawText(QRectF(textLeft, 0, width() - textLeft - textRight, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
        if (current_) {
            // The mark is centred 15 pixels from the right edge, inside the 32 that textRight
            // keeps free of the label.
            Symbols::paint(p, "checkmark", QPointF(width() - 10 - 5, middle), 10, color, QFont::Bold);
        }
    }

private:
    // The label stands after the icon and keeps clear of the checkmark.
    static constexpr int textLeft = 37;
    static constexpr int textRight = 32;
    std::string icon_;
    // Fixed for the row's life, because choosing an option closes the list and the next opening
    // builds new rows.
    bool current_;
    // False only while the focus came from the opening of the popup. It may stay true after the
    // focus has left, since paintEvent() also asks for hasFocus().
    bool keyed_ = false;
};

// The colour is resolved once, at creation, and the parent owns the label.
QLabel* captionLabel(const QString& text, const BrandTextStyle& style, const BrandColor& color,
                     QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(BrandType::textFont(style));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color.color(parent));
    label->setPalette(palette);
    return label;
}

} // namespace

// Both functions must be callable and accept the selection as well as every option: the tooltip,
// the painting and the rows call them without a check, and the tooltip does so already in this
// constructor.
BackingIconMenu::BackingIconMenu(const QString& name, std::vector<QVariant> options, QVariant selection,
                                 std::function<std::string(const QVariant&)> icon,
                                 std::function<QString(const QVariant&)> label,
                                 std::optional<QString> unavailable, QWidget* parent)
    : QAbstractButton(parent), name_(name), options_(std::move(options)), selection_(std::move(selection)),
      icon_(std::move(icon)), label_(std::move(label)), unavailable_(std::move(unavailable))
{
    setFixedSize(42, 30);
    setAccessibleName(name);
    refreshTooltip();
    connect(this, &QAbstractButton::clicked, this, &BackingIconMenu::toggleOpen);
}

// Does not emit selected, which is kept for a choice made in the list.
void BackingIconMenu::setSelection(const QVariant& selection)
{
    const QString before = accessibleValue();
    selection_ = selection;
    AccessibleValueText::announceChange(this, before, accessibleValue());
    refreshTooltip();
    update();
}

void BackingIconMenu::setUnavailable(std::optional<QString> unavailable)
{
    const QString before = accessibleValue();
    unavailable_ = std::move(unavailable);
    AccessibleValueText::announceChange(this, before, accessibleValue());
    refreshTooltip();
    update();
}

QString BackingIconMenu::accessibleValue() const
{
    // The argument of value_or() is evaluated first, so label_ is called even when the unavailable
    // text is the one returned.
    return unavailable_.value_or(label_(selection_));
}

void BackingIconMenu::refreshTooltip()
{
    setToolTip(DesignText::fill("%@ : %@", name_, accessibleValue()));
}

void BackingIconMenu::toggleOpen()
{
    // A click while the list is open closes it instead of opening a second one.
    if (popover_ != nullptr) {
        popover_->close();
        return;
    }
    auto* frame = new QFrame(this, Qt::Popup);
    // Closing schedules the deletion rather than running it at once, so a row's click handler can
    // close the popup and still return normally.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    popover_ = frame;
    // A list taller than the screen's free area folds into it and scrolls.
    auto* scroll = new QScrollArea(frame);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    QWidget* content = buildContent();
    content->setAutoFillBackground(false);
    // The scroll area takes ownership of the content, which buildContent() returns without a
    // parent.
    scroll->setWidget(content);
    const QSize wanted = content->sizeHint();
    // With 800 pixels free the room is 792: a list of 900 is shown at 792 and widened by the
    // scroll bar, so the bar does not take width from the rows, while a list of 600 keeps its
    // height and gets no extra width. Without a screen the full height is used.
    const int room = screen() != nullptr ? screen()->availableGeometry().height() - 8 : wanted.height();
    const int shownHeight = std::min(wanted.height(), room);
    const int barWidth = shownHeight < wanted.height() ? scroll->verticalScrollBar()->sizeHint().width() : 0;
    // The minimum width counts too, so the notice keeps its fixed 220.
    scroll->setFixedSize(std::max(wanted.width(), content->minimumWidth()) + barWidth, shownHeight);
    layout->addWidget(scroll);
    // The size must be final before the next step, which places the popup by it.
    frame->setFixedSize(scroll->size());
    frame->move(popupplace::below(*this, rect(), frame->size(), 2));
    frame->show();
    // The keyboard starts on the current choice.
    const QList<MenuRow*> rows = content->findChildren<MenuRow*>(Qt::FindDirectChildrenOnly);
    const auto current =
        std::find_if(rows.begin(), rows.end(), [](MenuRow* row) { return row->isCurrent(); });
    // The first matching row wins if several options equal the selection, and the first row of all
    // if none does. The notice has no rows and sets no focus. The popup reason keeps the row from
    // being lit.
    if (current != rows.end())
        (*current)->setFocus(Qt::PopupFocusReason);
    else if (!rows.isEmpty())
        rows.front()->setFocus(Qt::PopupFocusReason);
}

void BackingIconMenu::keyPressEvent(QKeyEvent* event)
{
    // The arrows open a closed list; other keys keep their usual button behaviour.
    if ((event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) && popover_ == nullptr) {
        toggleOpen();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

QWidget* BackingIconMenu::buildContent()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // The notice replaces the list entirely, so nothing can be chosen while the menu is
    // unavailable.
    if (unavailable_) {
        column->setContentsMargins(12, 12, 12, 12);
        column->setSpacing(4);
        content->setFixedWidth(220);
        column->addWidget(captionLabel(name_, BrandType::caption(), BrandColor::textTertiary(), content));
        QLabel* reason = captionLabel(*unavailable_, BrandType::control(), BrandColor::text(), content);
        reason->setWordWrap(true);
        column->addWidget(reason);
        return content;
    }
    column->setContentsMargins(0, 0, 0, 6);
    column->setSpacing(2);
    content->setMinimumWidth(200);
    QLabel* header = captionLabel(name_, BrandType::caption(), BrandColor::textTertiary(), content);
    header->setContentsMargins(10, 8, 10, 4);
    column->addWidget(header);
    for (const QVariant& option : options_) {
        auto* row = new MenuRow(icon_(option), label_(option), option == selection_, content);
        // The option is captured by value because the handler outlives the loop. The selection is
        // stored before the signal, so that listeners already read the new one, and the popup is
        // checked afterwards because a listener may have closed it. Choosing the current row again
        // emits selected as well.
        connect(row, &QAbstractButton::clicked, this, [this, option] {
            selection_ = option;
            refreshTooltip();
            update();
            emit selected(option);
            if (popover_ != nullptr) {
                popover_->close();
            }
        });
        column->addWidget(row);
    }
    return content;
}

void BackingIconMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    paintRoundedFrame(p, frame, 6, BrandColor::text().color(this, 0.05), BrandColor::text().color(this, 0.18),
                      1, CornerStyle::continuous);
    // Set after the frame is painted, so that only the icon and the chevron fade when the menu is
    // unavailable.
    p.setOpacity(unavailable_ ? 0.35 : 1.0);
    // Icon, gap and chevron take 27 of the 42 pixels, so the group starts at 7.5: the icon ends at
    // 24.5 and the chevron is centred at 31.
    const double rowWidth = 17 + 3 + 7;
    const double left = frame.center().x() - rowWidth / 2;
    TemplateImage::paint(p, icon_(selection_), QRectF(left, frame.center().y() - 8.5, 17, 17),
                         BrandColor::text().color(this));
    Symbols::paint(p, "chevron.down", QPointF(left + 17 + 3 + 3.5, frame.center().y()), 7,
                   BrandColor::textTertiary().color(this), QFont::Bold);
}

} // namespace qv
