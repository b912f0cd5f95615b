/*
 * Builds the scale-rule menu and the button that opens it. Two helpers fill the menu, one for
 * single rules and one for the whole scale library, and both tick the entry equal to the current
 * rule. A pick travels from the action through the `choose` callback to the button's ruleChosen
 * signal. The button does not change its own rule on a pick: whoever listens has to call setRule
 * for the new label to appear.
 */
#include "BackingScreen/ScaleRuleMenu.h"

#include "Scales/ScaleTexts.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenModels/Theory/Scale.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace qv {
namespace {

using Kind = BackingScaleRule::Kind;
using Choose = std::function<void(const BackingScaleRule&)>;

// The connection stores its own copies of `choose` and `rule`, because the action fires long after
// this call and its arguments are gone. The menu is the context object, so the connection ends
// with it. Picking the rule already ticked calls `choose` as well.
void addRule(QMenu& menu, const BackingScaleRule& rule, const BackingScaleRule& current, const Choose& choose)
{
    QAction* action = menu.addAction(localized(rule.labelKey()));
    action->setCheckable(true);
    action->setChecked(rule == current);
    QObject::connect(action, &QAction::triggered, &menu, [choose, rule] { choose(rule); });
}

// Nests the library as title, category, scale. The flavour is part of each rule built here, so the
// same scale id makes a different rule under the chord catalogue than under the key catalogue.
void addCatalogue(QMenu& menu, const QString& title, Kind flavour, const BackingScaleRule& current,
                  const Choose& choose)
{
    QMenu* library = menu.addMenu(title);
    bool anyChecked = false;
    for (const auto& [category, scales] : Scale::byCategory()) {
        QMenu* group = library->addMenu(QString::fromStdString(localizedName(category)));
        bool groupChecked = false;
        for (const Scale& scale : scales.get()) {
            const BackingScaleRule rule{flavour, scale.id};
            QAction* action = group->addAction(QString::fromStdString(scaleDisplayName(scale)));
            action->setCheckable(true);
            action->setChecked(rule == current);
            groupChecked = groupChecked || rule == current;
            QObject::connect(action, &QAction::triggered, group, [choose, rule] { choose(rule); });
        }
        // A submenu is represented in its parent by its menuAction, so the tick is set there to
        // mark the path to the current scale. With one scale ticked, its category and the library
        // title are ticked too, while the other categories stay unticked.
        group->menuAction()->setCheckable(true);
        group->menuAction()->setChecked(groupChecked);
        anyChecked = anyChecked || groupChecked;
    }
    library->menuAction()->setCheckable(true);
    library->menuAction()->setChecked(anyChecked);
}

} // namespace

// Rules that name no library scale are built with an empty second member; the two catalogues fill
// it with a scale id. `current` is only read while the menu is built, so a later change of rule
// does not move the ticks of an open menu.
QMenu* makeScaleRuleMenu(const BackingScaleRule& current, const Choose& choose, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->addSection(localized("backing.scale.section.chord"));
    for (const Kind kind : {Kind::chord, Kind::chordCompatible, Kind::chordArpeggio, Kind::chordPentatonic,
                            Kind::chordPentatonicMinorOn7, Kind::chordBlues, Kind::chordBebop})
        addRule(*menu, {kind, {}}, current, choose);
    addCatalogue(*menu, localized("backing.scale.anyOnChord"), Kind::chordCatalog, current, choose);
    menu->addSeparator();
    menu->addSection(localized("backing.scale.section.key"));
    for (const Kind kind : {Kind::key, Kind::keyPentatonic, Kind::keyBlues})
        addRule(*menu, {kind, {}}, current, choose);
    addCatalogue(*menu, localized("backing.scale.anyOnKey"), Kind::keyCatalog, current, choose);
    return menu;
}

ScaleRuleButton::ScaleRuleButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setToolTip(localized("backing.scale.help"));
    setAccessibleName(localized("backing.scale"));
    // Inside the constructor this virtual call resolves to this class's own sizeHint, so the
    // button is fixed at 250 by 48.
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, &ScaleRuleButton::popUp);
}

// Does not emit ruleChosen, so a listener can call it in answer to that signal without starting a
// loop. The rule is stored before the accessibility event is made, since accessibleValue() reads
// it.
void ScaleRuleButton::setRule(const BackingScaleRule& rule)
{
    if (rule == rule_)
        return;
    rule_ = rule;
    QAccessibleValueChangeEvent changed(this, accessibleValue());
    QAccessible::updateAccessibility(&changed);
    update();
}

// popup() returns at once, so the menu has to live on the heap. Being a child of the button it
// cannot outlive the `this` held by the callback, and WA_DeleteOnClose keeps the menus of earlier
// clicks from piling up.
void ScaleRuleButton::popUp()
{
    QMenu* menu = makeScaleRuleMenu(
        rule_, [this](const BackingScaleRule& rule) { emit ruleChosen(rule); }, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(mapToGlobal(QPoint(0, height() + 4)));
}

void ScaleRuleButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(BrandColor::textTertiary().color(this));
    painter.setFont(BrandType::textFont(BrandType::label()));
    painter.drawText(QRectF(0, 0, width(), 12), Qt::AlignLeft | Qt::AlignVCenter,
                     BrandType::styledText(BrandType::label(), localized("backing.scale")));
    // The half-pixel offsets centre the 1-wide outline on whole pixels. At 250 by 48 the field
    // runs from 0.5 to 249.5 across and from 18.5 to 47.5 down, below the 12-high caption.
    const QRectF field(0.5, 18.5, width() - 1.0, height() - 19.0);
    const QPainterPath shape = continuousRoundedRect(field, 6);
    painter.fillPath(shape, BrandColor::well().color(this));
    painter.setPen(QPen(BrandColor::text().color(this, 0.25), 1));
    painter.drawPath(shape);
    BrandMusicText::Options options;
    options.minimumScale = 0.75;
    painter.setPen(BrandColor::text().color(this));
    // The label, a spacer of at least 4 and the chevron, 6 apart, padded by 10 on both sides.
    constexpr double padding = 10, spacing = 6, spacerLeast = 4, chevronSize = 10;
    // Comes to 10 + 10 + 6 + 4 + 6 = 36, which leaves 249 - 10 - 36 = 203 for the label in a field
    // 249 wide.
    const double labelEnd = padding + chevronSize + spacing + spacerLeast + spacing;
    BrandMusicText::draw(painter, field.adjusted(padding, 0, -labelEnd, 0),
                         QString::fromStdString(rule_.label()), BrandType::body(), options);
    const std::string_view chevron =
        Symbols::has("chevron.up.chevron.down") ? "chevron.up.chevron.down" : "chevron.down";
    Symbols::paint(painter, chevron, QPointF(field.right() - padding - chevronSize / 2, field.center().y()),
                   chevronSize, BrandColor::textSecondary().color(this));
}

} // namespace qv
