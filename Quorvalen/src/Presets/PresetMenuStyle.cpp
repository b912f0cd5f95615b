/*
 * Paints the marks of preset entries at the right end of their menu rows. setMarks packs an
 * entry's state into a property of its action; when a row is drawn, the style finds the action at
 * that place in the menu and reads the bits back. Rows without the property are left to the base
 * style.
 */
#include "Presets/PresetMenuStyle.h"

#include "Presets/PresetSymbols.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/Symbols.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace qv {
namespace {

constexpr const char* marksProperty = "presetMarks";
// Bits of one integer. presetEntry is set on every entry given marks, so a preset that is neither
// current nor factory yields 1 and is still told apart from an ordinary row, which yields 0. A
// current factory preset yields 7.
constexpr int presetEntry = 1, currentMark = 2, factoryMark = 4;
constexpr double checkSize = 12, lockSize = 10, markGap = 6, trailingMargin = 10;

int marksOf(const QStyleOption* option, const QWidget* widget)
{
    const auto* menu = qobject_cast<const QMenu*>(widget);
    // The style option does not name its action, so it is looked up by the centre of the row.
    const QAction* entry = menu ? menu->actionAt(option->rect.center()) : nullptr;
    return entry ? entry->property(marksProperty).toInt() : 0;
}

} // namespace

void PresetMenuStyle::setMarks(QAction& entry, bool isCurrent, bool isFactory)
{
    registerPresetSymbols();
    entry.setProperty(marksProperty,
                      presetEntry | (isCurrent ? currentMark : 0) | (isFactory ? factoryMark : 0));
}

QSize PresetMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                        const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    // Every menu item is widened, preset or not, by 6 + 12 + 6 + 10 + 10 = 44.
    if (type == CT_MenuItem)
        result.rwidth() += static_cast<int>(markGap + checkSize + markGap + lockSize + trailingMargin);
    return result;
}

void PresetMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const int marks = element == CE_MenuItem && item ? marksOf(option, widget) : 0;
    if (!marks) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionMenuItem plain(*item);
    plain.checked = false;
    plain.checkType = QStyleOptionMenuItem::NotCheckable;
    QProxyStyle::drawControl(element, &plain, painter, widget);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const double middle = option->rect.center().y() + 0.5;
    // QRect::right() is one less than the true edge, hence the 1. In a row from 0 to 300 the lock
    // covers 280 to 290 and the checkmark 262 to 274; without a lock the checkmark moves to 278 to
    // 290.
    double right = option->rect.right() + 1 - trailingMargin;
    if (marks & factoryMark) {
        Symbols::paint(*painter, "lock.fill", {right - lockSize / 2, middle}, lockSize,
                       BrandColor::textSecondary().color(widget));
        right -= lockSize + markGap;
    }
    if (marks & currentMark)
        Symbols::paint(*painter, "checkmark", {right - checkSize / 2, middle}, checkSize,
                       BrandColor::accent().color(widget));
    painter->restore();
}

} // namespace qv
