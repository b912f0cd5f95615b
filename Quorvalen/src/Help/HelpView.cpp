/*
 * Builds the help window: a sidebar with a row for each section beside a scroll area showing the
 * chosen section's page. The current section lives in HelpNavigation, not in the view. A click or
 * an arrow key on a row sets it there, and the sectionChanged signal brings it back to
 * showSection, which marks the matching row and builds a new page. The view keeps a reference to
 * the navigation object, which must therefore outlive it.
 */
#include "Help/HelpView.h"

#include "About/LogoView.h"
#include "Help/HelpPages.h"
#include "Help/HelpSections.h"
#include "Help/HelpSymbols.h"
#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/AppearancePalette.h"
#include "Shell/Views/TokenColor.h"
#include "Shell/Views/TokenLabel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

// The sidebar's backdrop in the raised page colour.
class HelpSidebar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The colour is looked up for this widget on each paint rather than stored once.
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), BrandColor::pageRaised().color(this));
    }
};

// The sidebar's rows as one list: a screen reader counts the sections and finds each row's
// place among them.
class HelpSectionList : public QWidget, public AccessibleControl {
public:
    using QWidget::QWidget;

    QAccessible::Role accessibleRole() const override { return QAccessible::List; }
};

// A section's symbol beside the page title.
class HelpHeaderSymbol : public QWidget {
public:
    HelpHeaderSymbol(HelpSection section, QWidget* parent) : QWidget(parent), section_(section)
    {
        setFixedSize(26, 26);
        markAsDecorative(*this); // the title beside it names the page
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        Symbols::paint(painter, icon(section_), QRectF(rect()).center(), 22, BrandColor::music().color(this));
    }

private:
    HelpSection section_;
};

QString helpSectionTitle(HelpSection section)
{
    return localized(titleKey(section));
}

} // namespace

// The row is not checkable, so a click does not alter its look by itself. The selected state comes
// from showSection through setSelected, which keeps the rows in step with the navigation object
// however the section was changed.
HelpSectionRow::HelpSectionRow(HelpSection section, QWidget* parent)
    : QAbstractButton(parent), section_(section)
{
    setText(helpSectionTitle(section));
    setAccessibleName(text());
    setCheckable(false);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void HelpSectionRow::setSelected(bool selected)
{
    // showSection calls this on every row, so the early return limits the announcement to rows
    // that changed: going from scales to amp announces two rows, not ten.
    if (selected_ == selected)
        return;
    selected_ = selected;
    announceSelectedChange(*this);
    update();
}

QSize HelpSectionRow::sizeHint() const
{
    // The 16 taken off the width are the list's side margins of 8 each; the 16 added to the font
    // height leave 8 above and below the text.
    return {HelpView::sidebarWidth - 16, QFontMetrics(BrandType::font(BrandType::body())).height() + 16};
}

void HelpSectionRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (selected_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(BrandColor::music().color(this, 0.14));
        // The highlight is 2 short of the row at top and bottom, which leaves a gap of 4 between
        // the highlight and where a neighbour's would begin, although the list has no spacing.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0, 2, 0, -2), 6, 6);
    }
    const double middle = height() / 2.0;
    Symbols::paint(painter, qv::icon(section_), QPointF(16, middle), 12,
                   (selected_ ? BrandColor::music() : BrandColor::textSecondary()).color(this));
    QFont font = BrandType::font(BrandType::body());
    font.setWeight(selected_ ? QFont::DemiBold : QFont::Normal);
    painter.setFont(font);
    painter.setPen((selected_ ? BrandColor::text() : BrandColor::textSecondary()).color(this));
    painter.drawText(rect().adjusted(32, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}

void HelpSectionRow::keyPressEvent(QKeyEvent* event)
{
    // The base class would answer these keys by moving the focus alone, leaving the section as it
    // was. The row does not know its neighbours, so it asks the view to step: -1 for up, 1 for
    // down. Other keys, such as Space to click, stay with the base class.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        emit stepRequested(event->key() == Qt::Key_Up ? -1 : 1);
    else
        QAbstractButton::keyPressEvent(event);
}

HelpView::HelpView(HelpNavigation& navigation, QWidget* parent) : QWidget(parent), navigation_(navigation)
{
    // Registered before the rows and the page header exist, since both paint their symbols by
    // name.
    registerHelpSymbols();
    // Titled, closable and resizable; a reference window is closed, not minimised.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMaximizeButtonHint);
    setMinimumSize(600, 400);
    resize(920, 640);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The sidebar comes before the first showSection below, which needs the rows to mark one as
    // selected.
    layout->addWidget(makeSidebar());

    auto* backdrop = new BrandPage(this);
    auto* backdropLayout = new QVBoxLayout(backdrop);
    backdropLayout->setContentsMargins(0, 0, 0, 0);
    detail_ = new QScrollArea(backdrop);
    detail_->setObjectName(QStringLiteral("helpDetail"));
    // The page follows the width of the area, which is why no horizontal scroll bar is needed. The
    // vertical one stays visible, so the text keeps its width when switching between short and
    // long pages.
    detail_->setWidgetResizable(true);
    detail_->setFrameShape(QFrame::NoFrame);
    detail_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    detail_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Area and page are transparent so that the BrandPage behind them shows through.
    detail_->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // Under the area's style sheet the scroll bar keeps the colours it was first drawn in.
    keepAppearancePalette(*detail_->verticalScrollBar());
    backdropLayout->addWidget(detail_);
    layout->addWidget(backdrop, 1);

    // A shortcut works wherever the focus is in the window, while a key handler here would depend
    // on the focused child passing the key on.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] { window()->close(); });
    connect(&navigation_, &HelpNavigation::sectionChanged, this, &HelpView::showSection);
    // The signal reports later changes only, so the section already current is shown by hand.
    showSection(navigation_.section());
}

QWidget* HelpView::page() const
{
    // This widget is replaced at each section change, so callers should ask again rather than keep
    // the pointer.
    return detail_->widget();
}

QWidget* HelpView::makeSidebar()
{
    auto* sidebar = new HelpSidebar(this);
    sidebar->setObjectName(QStringLiteral("helpSidebar"));
    sidebar->setFixedWidth(sidebarWidth);
    auto* column = new QVBoxLayout(sidebar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* logoRow = new QHBoxLayout;
    logoRow->setContentsMargins(12, 12, 12, 12);
    logoRow->addWidget(new LogoView(LogoView::Size::small, true, sidebar));
    logoRow->addStretch(1);
    column->addLayout(logoRow);
    auto* rule = new QWidget(sidebar);
    rule->setFixedHeight(1);
    // A line between parts: a drawing, nothing to tell.
    markAsDecorative(*rule);
    // With this set, the widget fills itself with its palette's Window colour, which the next call
    // ties to the line colour.
    rule->setAutoFillBackground(true);
    keepTokenColor(*rule, QPalette::Window, BrandColor::line());
    markAsDecorative(*rule);
    column->addWidget(rule);
    auto* sections = new HelpSectionList(sidebar);
    sections->setObjectName(QStringLiteral("helpSections"));
    auto* list = new QVBoxLayout(sections);
    list->setContentsMargins(8, 8, 8, 8);
    list->setSpacing(0);
    for (HelpSection section : allHelpSections) {
        auto* row = new HelpSectionRow(section, sections);
        // The raw name becomes the object name, so a row can be found by its section. The length
        // is passed along because a string_view does not promise a closing zero.
        row->setObjectName(
            QString::fromUtf8(rawValue(section).data(), static_cast<int>(rawValue(section).size())));
        connect(row, &QAbstractButton::clicked, this, [this, section] { navigation_.setSection(section); });
        connect(row, &HelpSectionRow::stepRequested, this, &HelpView::step);
        // Rows are stored in the order of allHelpSections; step relies on this when it uses one
        // index for both.
        rows_.push_back(row);
        list->addWidget(row);
    }
    column->addWidget(sections);
    column->addStretch(1);
    return sidebar;
}

void HelpView::step(int by)
{
    // The difference is signed, so stepping up from the first section gives -1 and is caught below
    // before the cast to an unsigned index. The list does not wrap: from tuner, at 2, a step of 1
    // leads to amp at 3, but from legal, at 9, it does nothing.
    const auto current = std::ranges::find(allHelpSections, navigation_.section()) - allHelpSections.begin();
    const auto next = current + by;
    if (next < 0 || next >= static_cast<std::ptrdiff_t>(allHelpSections.size()))
        return;
    navigation_.setSection(allHelpSections[static_cast<std::size_t>(next)]);
    // The focus moves along with the section, so the next arrow key press arrives at the new row
    // and the user can keep stepping.
    rows_[static_cast<std::size_t>(next)]->setFocus(Qt::OtherFocusReason);
}

void HelpView::showSection(HelpSection section)
{
    for (HelpSectionRow* row : rows_)
        row->setSelected(row->section() == section);

    // The page is built without a parent and belongs to nobody until setWidget below hands it to
    // the scroll area.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("helpPage"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(24);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 8);
    header->addWidget(new HelpHeaderSymbol(section, content));
    auto* title = new TokenLabel(helpSectionTitle(section), BrandType::font(BrandType::tabTitle()),
                                 BrandColor::text(), content);
    title->setObjectName(QStringLiteral("helpPageTitle"));
    markAsHeader(*title);
    header->addWidget(title, 1);
    column->addLayout(header);
    column->addWidget(HelpPages::page(section, content));
    // Takes up the spare height, so a short page stays at the top instead of spreading out.
    column->addStretch(1);
    // The scroll area takes ownership and deletes the previous page, so no pointer into the old
    // one may be used after this. The layout must be in place by now, as Qt does not show a widget
    // that gets its layout after this call.
    detail_->setWidget(content);
    // The page keeps the keyboard for its scrolling: it is named by its section.
    detail_->setAccessibleName(helpSectionTitle(section));
}

} // namespace qv
