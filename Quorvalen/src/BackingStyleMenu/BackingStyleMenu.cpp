/*
 * Shows the current style on a button and turns a menu choice into a callback. The widget keeps no
 * style of its own: it calls the `style` function whenever it paints, refreshes or opens the menu,
 * and the choice goes out through the two callbacks. The menu is built anew at each opening by a
 * static function that needs no widget, so its check marks match the style at that moment.
 */
#include "BackingStyleMenu/BackingStyleMenu.h"

#include "Backing/CarnetEntries.h"
#include "QuorvalenDesign/AccessibleControl.h"
#include "Scores/TitleCollation.h"
#include "Shell/Localization/Localizer.h"

#include <QuorvalenDesign/AccessibleControl.h>
#include <QuorvalenDesign/BrandColor.h>
#include <QuorvalenDesign/BrandSurfaces.h>
#include <QuorvalenDesign/BrandType.h>
#include <QuorvalenDesign/RoundedFrame.h>
#include <QuorvalenDesign/Symbols.h>

#include <QAccessible>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

// The face of the style button: the style's name, a chevron, a rounded well. Spoken as a menu
// button named by the caption, with the style as its value.
class StyleButton final : public QAbstractButton, public AccessibleControl {
public:
    // `name` is called at each paint and each accessibility query, so it must stay callable as
    // long as the button lives.
    StyleButton(std::function<QString()> name, QWidget* parent)
        : QAbstractButton(parent), name_(std::move(name))
    {
        setFixedSize(static_cast<int>(BackingStyleMenu::buttonWidth), 30);
        setCursor(Qt::PointingHandCursor);
    }

    QAccessible::Role accessibleRole() const override { return QAccessible::ButtonMenu; }
    QString accessibleValue() const override { return name_(); }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRoundedFrame(painter, QRectF(rect()), 6.5, BrandColor::well().color(this),
                          BrandColor::text().color(this, 0.25), 1, CornerStyle::continuous);
        const QRectF inner = QRectF(rect()).adjusted(10, 6, -10, -6);
        constexpr double chevron = 10;
        painter.setPen(BrandColor::text().color(this));
        painter.setFont(BrandType::font(BrandType::body()));
        // Leaves room for the chevron and a gap of 4: a button 150 wide has 130 inside its
        // margins, so the name gets 116 before it is elided.
        const QRectF text(inner.left(), inner.top(), inner.width() - chevron - 4, inner.height());
        painter.drawText(
            text, Qt::AlignLeft | Qt::AlignVCenter,
            painter.fontMetrics().elidedText(name_(), Qt::ElideRight, static_cast<int>(text.width())));
        Symbols::paint(painter, "chevron.up.chevron.down",
                       QPointF(inner.right() - chevron / 2, inner.center().y()), chevron,
                       BrandColor::textSecondary().color(this));
    }

private:
    std::function<QString()> name_;
};

// The menu owns the action and is also the connection's context, so `run` and whatever it captured
// go away with the menu.
QAction* runningAction(QMenu& menu, const QString& title, std::function<void()> run)
{
    QAction* action = menu.addAction(title);
    QObject::connect(action, &QAction::triggered, &menu, [run = std::move(run)] { run(); });
    return action;
}

} // namespace

BackingStyleMenu::BackingStyleMenu(std::function<BackingStyle()> style, OnStyle onStyle,
                                   OnTemplate onTemplate, QWidget* parent)
    : QWidget(parent), style_(std::move(style)), onStyle_(std::move(onStyle)),
      onTemplate_(std::move(onTemplate))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* caption = new BrandSectionLabel(localized("backing.style"), this);
    // The button below is named by the same words.
    markAsDecorative(*caption);
    layout->addWidget(caption);
    button_ = new StyleButton([this] { return carnet::styleName(style_().id); }, this);
    button_->setAccessibleName(localized("backing.style"));
    // The hint is about templates, so it is set only when they are offered.
    if (onTemplate_)
        button_->setToolTip(localized("backing.template.hint"));
    connect(button_, &QAbstractButton::clicked, this, &BackingStyleMenu::showMenu);
    layout->addWidget(button_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Comes last because refresh uses both the style function and button_, which must exist by
    // then.
    refresh();
}

void BackingStyleMenu::refresh()
{
    const QString name = carnet::styleName(style_().id);
    // The value change is announced only when the shown name differs, so a screen reader does not
    // hear the same style twice. The repaint below happens either way.
    if (name != shownName_) {
        shownName_ = name;
        QAccessibleValueChangeEvent changed(button_, name);
        QAccessible::updateAccessibility(&changed);
    }
    button_->update();
}

std::vector<BackingStyle> BackingStyleMenu::stylesByName()
{
    std::vector<BackingStyle> styles = BackingStyle::builtIn();
    const auto order = carnet::styleMenuOrder();
    // Sorts by each style's place in the menu order. `at` throws for an id it does not hold, so
    // every built-in style needs an entry there.
    std::ranges::sort(styles, {}, [&](const BackingStyle& style) { return order.at(style.id); });
    return styles;
}

void BackingStyleMenu::sortByMenuTitle(std::vector<BackingTemplate>& templates)
{
    // Stable, so templates whose titles compare equal keep the order they came in.
    std::ranges::stable_sort(templates, [](const BackingTemplate& a, const BackingTemplate& b) {
        return TitleCollation::compare(carnet::templateTitle(a), carnet::templateTitle(b)) < 0;
    });
}

// The menu belongs to `parent`; with a null parent the caller must delete it. `onTemplate` is
// called only from template items, so it may be empty when `withTemplates` is false.
QMenu* BackingStyleMenu::makeMenu(const std::string& currentStyleID, bool withTemplates,
                                  const OnStyle& onStyle, const OnTemplate& onTemplate, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    for (const BackingStyle& style : stylesByName()) {
        const QString title = carnet::styleName(style.id);
        const bool current = style.id == currentStyleID;
        if (!withTemplates) {
            // The callback and the style are captured by copy, because the list being looped over
            // is gone by the time an item is picked.
            QAction* item = runningAction(*menu, title, [onStyle, style] { onStyle(style); });
            item->setCheckable(true);
            item->setChecked(current);
            continue;
        }
        QMenu* submenu = menu->addMenu(title);
        // A submenu's check mark sits on its menuAction, the entry seen in the parent menu; this
        // marks the current style before any submenu is opened.
        submenu->menuAction()->setCheckable(true);
        submenu->menuAction()->setChecked(current);
        QAction* keep = runningAction(*submenu, localized("backing.template.keepChart"),
                                      [onStyle, style] { onStyle(style); });
        keep->setCheckable(true);
        keep->setChecked(current);
        std::vector<BackingTemplate> templates = BackingTemplate::forStyle(style.id);
        sortByMenuTitle(templates);
        // Without templates the submenu ends after its keep-chart item, with no separator or empty
        // section.
        if (templates.empty())
            continue;
        submenu->addSeparator();
        submenu->addSection(localized("backing.template.section"));
        for (const BackingTemplate& chosen : templates) {
            QAction* item = runningAction(*submenu, carnet::templateTitle(chosen),
                                          [onTemplate, chosen] { onTemplate(chosen); });
            item->setToolTip(localized("backing.template.load.help"));
        }
        // QMenu does not show its actions' tooltips by default, so the help text set above would
        // stay unseen without this.
        submenu->setToolTipsVisible(true);
    }
    return menu;
}

QPoint BackingStyleMenu::menuOrigin(const QWidget& anchor)
{
    // For the 30 high button this is the point (0, 34) in its own coordinates, mapped to the
    // screen.
    return anchor.mapToGlobal(QPoint(0, anchor.height() + 4));
}

void BackingStyleMenu::showMenu()
{
    // An empty onTemplate_ turns into `withTemplates` false, which gives the flat menu of styles.
    QMenu* menu = makeMenu(style_().id, static_cast<bool>(onTemplate_), onStyle_, onTemplate_, this);
    // popup returns at once while the menu stays open, so the menu has to delete itself on
    // closing; otherwise each opening would leave one more child on this widget.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu, &QMenu::triggered, this, &BackingStyleMenu::refresh);
    menu->popup(menuOrigin(*button_));
}

} // namespace qv
