/*
 * Builds a sidebar row from its tab's entry in the tab table and draws its selected and hovered
 * looks. The button's checked state holds the selection: setSelected changes it, applyStyle
 * carries it to the icon and title, and paintEvent reads it to decide on the hover backdrop. The
 * row does not change tabs itself.
 */
#include "App/MainWindow/NavigationRow.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandGlyphs.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "Shell/Localization/Localizer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

constexpr double hoverInset = 8;
constexpr double hoverRadius = 6;
constexpr double hoverOpacity = 0.05;

} // namespace

NavigationRow::NavigationRow(AppTab tab, QWidget* parent) : QAbstractButton(parent), tab_(tab)
{
    const AppTabInfo& info = appTabInfo(tab);
    setCheckable(true);
    setAutoExclusive(false);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(localized(info.titleKey));
    // The length is passed along with the data, so the name does not depend on a closing zero
    // byte.
    setObjectName(QStringLiteral("row-") + QString::fromUtf8(info.rawValue.data(), info.rawValue.size()));
    icon_ = new BrandIconCircle("icone-" + std::string(info.iconName), iconDiameter, false, this);
    title_ = new QLabel(localized(info.titleKey), this);
    title_->setTextFormat(Qt::PlainText);
    // The row is spoken by its own name: its title would be read a second time.
    markAsDecorative(*title_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(padding, 0, padding, 0);
    // A box layout puts no spacing next to a spacer, so the gaps after the mark
    // column and the icon are explicit, as in the sidebar header.
    layout->setSpacing(0);
    // Keeps room for the selection mark. From the left edge the icon starts at 12 + 4 + 12 = 28
    // and the title at 28 + 28 + 12 = 68.
    layout->addSpacing(markColumnWidth);
    layout->addSpacing(spacing);
    layout->addWidget(icon_);
    layout->addSpacing(spacing);
    layout->addWidget(title_);
    layout->addStretch();
    setFixedHeight(rowHeight);
    applyStyle();
    // The title's colour is a value stored in its palette, so it must be computed again when the
    // scheme changes. The backdrop needs no such step, since it asks for its colour while
    // painting.
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this, &NavigationRow::applyStyle);
}

QSize NavigationRow::sizeHint() const
{
    // The width comes from the layout through the base class, while the height is the row's
    // constant whatever the title's font asks for.
    return {QAbstractButton::sizeHint().width(), rowHeight};
}

// Use this rather than setChecked alone, which would leave the icon, weight and colour of the
// title as they were.
void NavigationRow::setSelected(bool selected)
{
    setChecked(selected);
    applyStyle();
    update();
}

void NavigationRow::applyStyle()
{
    const bool selected = isChecked();
    icon_->setOn(selected);
    QFont font = BrandType::font(BrandType::body());
    font.setWeight(selected ? QFont::DemiBold : QFont::Normal);
    title_->setFont(font);
    // Starts from the label's present palette so that its other colour roles are kept.
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText,
                     selected ? BrandColor::text().color(this) : BrandColor::textSecondary().color(this));
    title_->setPalette(palette);
}

void NavigationRow::paintEvent(QPaintEvent*)
{
    // Being selected wins over being hovered: the row under the pointer loses its backdrop once it
    // is chosen.
    if (!hovered_ || isChecked())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The backdrop is inset at the sides only: in a row 220 wide it runs from 8 to 212, over the
    // full height.
    const QPainterPath path =
        continuousRoundedRect(QRectF(rect()).adjusted(hoverInset, 0, -hoverInset, 0), hoverRadius);
    painter.fillPath(path, BrandColor::text().color(this, hoverOpacity));
}

void NavigationRow::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    emit hoverChanged(true, QString::fromUtf8(appTabInfo(tab_).quickHelpTopic.data()));
    QAbstractButton::enterEvent(event);
}

void NavigationRow::leaveEvent(QEvent* event)
{
    // Repainting removes the backdrop, and the signal names the same topic as on entry so that a
    // listener can tell which one ended.
    hovered_ = false;
    update();
    emit hoverChanged(false, QString::fromUtf8(appTabInfo(tab_).quickHelpTopic.data()));
    QAbstractButton::leaveEvent(event);
}

} // namespace qv
