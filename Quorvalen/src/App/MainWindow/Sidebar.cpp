/*
 * Builds the window's navigation column and keeps a mark on the row of the selected tab. The
 * constructor stacks header, tab rows, mini transport and footer; the mark sits outside the
 * layouts and is moved by hand or by its animation. A click on a row only emits tabClicked: the
 * selection changes when setSelectedTab is called, which updates the rows and starts the slide.
 * markPosition reads the laid-out geometry of the rows, so the show and resize events put the mark
 * back in place.
 */
#include "App/MainWindow/Sidebar.h"

#include "Backing/BackingSession.h"
#include "BackingScreen/BackingMiniTransport.h"

#include "App/MainWindow/NavigationRow.h"
#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandGlyphs.h"
#include "QuorvalenDesign/BrandLineRule.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/AppVersion.h"
#include "Shell/Views/HoverReporter.h"
#include "Shell/Views/LogoIcon.h"
#include "Shell/Views/TokenLabel.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace qv {

namespace {

} // namespace

Sidebar::Sidebar(AppTab selected, QWidget* parent) : QWidget(parent), selected_(selected)
{
    setObjectName(QStringLiteral("sidebar"));
    setMinimumWidth(minimumWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = makeHeader();
    column->addWidget(header_);
    column->addWidget(new BrandLineRule(this));

    auto* list = new QVBoxLayout;
    list->setSpacing(2);
    auto* sectionLabel = new BrandSectionLabel(localized("nav.modules"), this);
    sectionLabel->setColor(BrandColor::textSecondary());
    auto* labelBox = new QHBoxLayout;
    labelBox->setContentsMargins(16, 16, 16, 8);
    labelBox->addWidget(sectionLabel);
    list->addLayout(labelBox);
    for (const AppTab tab : allAppTabs) {
        auto* row = new NavigationRow(tab, this);
        row->setSelected(tab == selected);
        // The enum value is the index here and in row(), so each tab in allAppTabs needs its own
        // value from 0 to 4.
        rows_[static_cast<std::size_t>(tab)] = row;
        connect(row, &NavigationRow::clicked, this, [this, tab] {
            // A click flips a checkable row: the row of the tab shown stays selected.
            if (tab == selected_)
                this->row(tab)->setSelected(true);
            // Emitted for the tab already shown too, so a listener must expect clicks that change
            // nothing.
            emit tabClicked(tab);
        });
        connect(row, &NavigationRow::hoverChanged, this, &Sidebar::hoverChanged);
        list->addWidget(row);
    }
    miniTransport_ = new BackingMiniTransport(BackingSession::shared(), this);
    // Stays hidden until setMiniTransportShown asks for it.
    miniTransport_->setVisible(false);
    connect(miniTransport_, &BackingMiniTransport::openRequested, this, &Sidebar::miniTransportOpened);
    auto* transportBox = new QHBoxLayout;
    transportBox->setContentsMargins(12, 10, 12, 0);
    transportBox->addWidget(miniTransport_);
    list->addLayout(transportBox);
    column->addLayout(list);
    // Takes the spare height, which keeps the footer at the bottom of a tall window.
    column->addStretch();
    footer_ = makeFooter();
    column->addWidget(footer_);
    // Header and footer are plain widgets without a hover signal, so a reporter is attached to
    // each; both give the same topic.
    for (QWidget* part : {header_, footer_}) {
        HoverReporter::attach(
            part, QStringLiteral("guide.start.window.sidebar"),
            [this](bool entered, const QString& topic) { emit hoverChanged(entered, topic); });
    }

    // Added to no layout, since a layout would overwrite the position that the animation drives.
    mark_ = new BrandNut(markHeight, this);
    mark_->resize(NavigationRow::markColumnWidth, markHeight);
    markMotion_ = new QPropertyAnimation(mark_, "pos", this);
    markMotion_->setDuration(400);
    markMotion_->setEasingCurve(QEasingCurve::OutBack);
}

QWidget* Sidebar::makeHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(12, 16, 12, 16);
    row->setSpacing(0);
    // A blank as wide as the mark column of the rows, so that the logo lines up with their icons.
    row->addSpacing(NavigationRow::markColumnWidth);
    // The logo is laid out in a frame narrower than itself and spills evenly into
    // the spacing on both sides, like the icons of the rows below.
    constexpr int logoSize = 36, logoFrame = 28, spacing = 12;
    // The spill is (36 - 28) / 2 = 4, so each side gets 12 - 4 = 8: 8 + 36 + 8 fills the same 52
    // pixels as 12 + 28 + 12.
    constexpr int spill = (logoSize - logoFrame) / 2;
    row->addSpacing(spacing - spill);
    row->addWidget(new LogoIcon(logoSize, header));
    row->addSpacing(spacing - spill);
    row->addWidget(new TokenLabel(QStringLiteral("Quorvalen"), BrandType::textFont(BrandType::sectionTitle()),
                                  BrandColor::text(), header));
    row->addStretch();
    return header;
}

QWidget* Sidebar::makeFooter()
{
    auto* footer = new QWidget(this);
    auto* column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new BrandLineRule(footer));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(10);
    auto* help = new BrandIconButton("questionmark", localized("nav.help.tooltip"), footer);
    auto* about = new BrandIconButton("info", localized("nav.about.tooltip"), footer);
    connect(help, &QAbstractButton::clicked, this, &Sidebar::helpRequested);
    connect(about, &QAbstractButton::clicked, this, &Sidebar::aboutRequested);
    row->addWidget(help);
    row->addWidget(about);
    row->addStretch();
    row->addWidget(new TokenLabel(QStringLiteral("v") + appVersion(), BrandType::font(BrandType::caption()),
                                  BrandColor::textSecondary(), footer));
    column->addLayout(row);
    return footer;
}

QPoint Sidebar::markPosition(AppTab tab) const
{
    const NavigationRow* target = row(tab);
    // A row whose top is at 100 and whose height is 40 puts the 22 pixel mark at 100 + (40 - 22) /
    // 2 = 109, centred on the row.
    const QPoint rowOrigin = target->mapTo(this, QPoint(0, 0));
    return {rowOrigin.x() + NavigationRow::padding, rowOrigin.y() + (target->height() - markHeight) / 2};
}

QRect Sidebar::markGeometry() const
{
    return mark_->geometry();
}

void Sidebar::setMiniTransportShown(bool shown)
{
    miniTransport_->setVisible(shown);
}

void Sidebar::setSelectedTab(AppTab tab)
{
    // Choosing the current tab again neither announces anything nor restarts the slide.
    if (tab == selected_)
        return;
    const AppTab previous = selected_;
    selected_ = tab;
    for (const AppTab each : allAppTabs)
        row(each)->setSelected(each == tab);
    // Announced once all rows have their new state, so whoever reads a row in response finds the
    // final selection.
    announceSelectedChange(*row(previous));
    announceSelectedChange(*row(tab));
    // A change in the middle of a slide continues from where the mark is now, not from the row it
    // had left.
    markMotion_->stop();
    markMotion_->setStartValue(mark_->pos());
    markMotion_->setEndValue(markPosition(tab));
    markMotion_->start();
}

void Sidebar::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), BrandColor::pageRaised().color(this));
}

void Sidebar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A running slide writes the position itself; a move from here would make the mark jump.
    if (markMotion_->state() != QAbstractAnimation::Running)
        mark_->move(markPosition(selected_));
}

void Sidebar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Goes straight to the row without a slide. The constructor sets no position because the rows
    // are not laid out at that point.
    mark_->move(markPosition(selected_));
    // The rows are siblings of the mark, so it has to be on top of them to be seen.
    mark_->raise();
}

} // namespace qv
