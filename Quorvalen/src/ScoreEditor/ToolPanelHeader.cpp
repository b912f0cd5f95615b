/*
 * Lays out a tool panel's header: the title at the start, a stretch, then the menu button. The
 * menu and items() both call the stored items_ function, so they answer from one source.
 */
#include "ScoreEditor/ToolPanelHeader.h"

#include "ScoreEditor/TokenStyle.h"
#include "ScoreWidgets/ToolMenuButton.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace qv {

ToolPanelHeader::ToolPanelHeader(const QString& title, const QString& menuHelp, Items items, QWidget* parent)
    : QWidget(parent), items_(std::move(items))
{
    setFixedHeight(34);
    setObjectName(QStringLiteral("toolPanelHeader"));
    // A QWidget subclass doesn't paint a style sheet's background by itself; without this
    // attribute the tint below would not appear.
    setAttribute(Qt::WA_StyledBackground);
    // The selector names this object, so the background isn't passed down to the label and the
    // menu button.
    TokenStyle::keepStyled(this, [this] {
        return QStringLiteral("QWidget#toolPanelHeader { background: %1; }")
            .arg(BrandColor::text().color(this, 0.05).name(QColor::HexArgb));
    });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 0, 8, 0);
    auto* label = new QLabel(title.toUpper(), this);
    // The capitals are the look: heard as written.
    label->setAccessibleName(title);
    label->setFont(BrandType::textFont(BrandType::label()));
    TokenStyle::colourLabel(label, BrandColor::textSecondary());
    row->addWidget(label);
    row->addStretch(1);
    menuButton_ = new ToolMenuButton(
        menuHelp, [this] { return items_(); }, this);
    menuButton_->setObjectName(QStringLiteral("toolPanelMenu"));
    row->addWidget(menuButton_);
}

} // namespace qv
