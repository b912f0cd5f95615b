/*
 * Replaces the base button's popover with a QMenu built anew at each opening. A click or an up or
 * down arrow key leads to openList, which closes the list if one is open and otherwise fills a
 * menu from the stored options, or from the explanation alone. A choice updates the base's
 * selection and is then announced through `selected`. `list_` is set only while a menu is showing,
 * and that is what makes the button toggle.
 */
#include "BackingSound/SoundChoiceMenu.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/TemplateImage.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QWidgetAction>

namespace qv {

namespace {

constexpr int choiceIconSide = 17;
constexpr int explanationWidth = 220;

// Paints at device resolution so the icon stays sharp: at a ratio of 2 the pixmap is 34 pixels
// wide and shows as 17. The ratio is set after painting, because the rectangle above is in device
// pixels.
QIcon choiceIcon(const std::string& name, const QColor& color, double pixelRatio)
{
    const int pixels = static_cast<int>(choiceIconSide * pixelRatio);
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    TemplateImage::paint(painter, name, QRectF(0, 0, pixels, pixels), color);
    painter.end();
    pixmap.setDevicePixelRatio(pixelRatio);
    return QIcon(pixmap);
}

// Why the choice does not apply, wrapped in a column of its own.
QWidgetAction* explanation(const QString& text, QMenu& menu)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setFixedWidth(explanationWidth);
    label->setContentsMargins(12, 4, 12, 8);
    label->setFont(BrandType::textFont(BrandType::control()));
    auto* action = new QWidgetAction(&menu);
    action->setDefaultWidget(label);
    // The menu item assistive technology reads is the action, not the label it shows.
    action->setText(text);
    return action;
}

} // namespace

// The base is initialised before the members, so it gets copies and the moves into the members
// come after. The selection is moved straight in, as only the base keeps it.
SoundChoiceMenu::SoundChoiceMenu(const QString& name, std::vector<QVariant> options, QVariant selection,
                                 std::function<std::string(const QVariant&)> icon,
                                 std::function<QString(const QVariant&)> label,
                                 std::optional<QString> unavailable, QWidget* parent)
    : BackingIconMenu(name, options, std::move(selection), icon, label, unavailable, parent), name_(name),
      options_(std::move(options)), icon_(std::move(icon)), label_(std::move(label)),
      unavailable_(std::move(unavailable))
{
    // The button's own popover opens below it wherever that is; this list opens instead.
    disconnect(this, SIGNAL(clicked(bool)), this, nullptr);
    // Must come after the disconnect, which would drop this connection too, since it also runs
    // from the button to itself.
    connect(this, &QAbstractButton::clicked, this, &SoundChoiceMenu::openList);
}

void SoundChoiceMenu::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
        openList();
        return;
    }
    BackingIconMenu::keyPressEvent(event);
}

void SoundChoiceMenu::openList()
{
    if (list_ != nullptr) {
        list_->close();
        return;
    }
    auto* menu = new QMenu(this);
    QAction* current = nullptr;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(name_);
    QAction* title = menu->addAction(name_);
    title->setEnabled(false);
    if (unavailable_) {
        menu->addAction(explanation(*unavailable_, *menu));
    } else {
        const QColor tint = BrandColor::text().color(this);
        const double pixelRatio = devicePixelRatioF();
        for (const QVariant& option : options_) {
            QAction* action = menu->addAction(choiceIcon(icon_(option), tint, pixelRatio), label_(option));
            action->setCheckable(true);
            action->setChecked(option == selection());
            if (option == selection())
                current = action;
            // The option is captured by value because the loop variable is gone by then. The
            // selection is set before the signal, so a listener that reads it finds the new
            // choice.
            connect(action, &QAction::triggered, this, [this, option] {
                setSelection(option);
                emit selected(option);
            });
        }
    }
    list_ = menu;
    // Cleared on hiding, without waiting for the menu's deletion, so the next press opens a new
    // list.
    connect(menu, &QMenu::aboutToHide, this, [this] { list_ = nullptr; });
    // Placed under the button when there is room, else where the screen's free area allows.
    menu->popup(mapToGlobal(QPoint(0, height() + 2)));
    // Stays null when the choice is unavailable or the selection matches no option; the list then
    // opens with no entry preset.
    if (current != nullptr)
        menu->setActiveAction(current);
}

} // namespace qv
