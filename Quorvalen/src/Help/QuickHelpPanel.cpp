/*
 * Shows the explanation of the topic QuickHelp names, or a hint when there is none, in a small
 * tool window that does not accept focus. The constructor builds the labels and connects the
 * signals; from then on their text changes only through showTopic. QuickHelp is told by
 * setPanelShown whether the panel is open, and a panel merely hidden while the application is
 * inactive still counts as open. The QuickHelp object is held by reference and used in the
 * destructor, so it must outlive the panel.
 */
#include "Help/QuickHelpPanel.h"

#include "Help/HelpRichText.h"
#include "Help/HelpSymbols.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenBackdrop.h"
#include "Shell/Views/TokenLabel.h"
#include "Shell/Windows/ModalWindows.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

namespace qv {

namespace {

// Starts empty and is filled by showTopic. The rich format is set outright, so the text is not
// left to Qt's guess between plain and rich.
TokenLabel* richLabel(const BrandColor& color, QWidget* parent)
{
    auto* label = new TokenLabel(QString(), BrandType::font(BrandType::caption()), color, parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

QuickHelpPanel::QuickHelpPanel(QuickHelp& help, QWidget* parent) : QWidget(parent), help_(help)
{
    registerHelpSymbols();
    // A titled tool window with a close button only: minimised, it would leave no trace to
    // bring it back by, and the menu command would take it for open.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowDoesNotAcceptFocus);
    // Showing the panel leaves the window being worked in active.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(localized("menu.help.quick"));
    setMinimumSize(240, 120);
    resize(320, 190);
    keepTokenBackdrop(*this, BrandColor::pageBottom());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(scroll_);
    auto* content = new QWidget;
    keepTokenBackdrop(*content, BrandColor::pageBottom());
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(8);
    title_ = new TokenLabel(QString(), BrandType::font(BrandType::body().size, BrandWeight::bold),
                            BrandColor::text(), content);
    title_->setObjectName(QStringLiteral("quickHelpTitle"));
    title_->setWordWrap(true);
    markAsHeader(*title_);
    explanation_ = richLabel(BrandColor::textSecondary(), content);
    explanation_->setObjectName(QStringLiteral("quickHelpText"));
    empty_ = richLabel(BrandColor::textTertiary(), content);
    empty_->setObjectName(QStringLiteral("quickHelpEmpty"));
    column->addWidget(title_);
    column->addWidget(explanation_);
    column->addWidget(empty_);
    column->addStretch(1);
    scroll_->setWidget(content);
    // Closing through close() runs closeEvent, so Escape and the close button end in the same
    // state.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    connect(&ModalWindows::shared(), &ModalWindows::changed, this, &QuickHelpPanel::keepAbove);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &QuickHelpPanel::followApplication);
    // Reported before the topic signal is connected; the call at the end of the constructor fills
    // the labels whatever was emitted until then.
    help_.setPanelShown(true);
    connect(&help_, &QuickHelp::shownTopicChanged, this, &QuickHelpPanel::showTopic);
    // The strong words carry their colour in the text: written again in the new appearance's.
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this,
            [this] { showTopic(help_.shownTopic()); });
    showTopic(help_.shownTopic());
}

// Covers a panel deleted without having been closed.
QuickHelpPanel::~QuickHelpPanel()
{
    help_.setPanelShown(false);
}

// isHidden() tells whether the label itself was hidden, so the answer also holds while the panel
// as a whole is not on screen; isVisible() would be false then.
QString QuickHelpPanel::title() const
{
    return title_->isHidden() ? QString() : title_->text();
}

QString QuickHelpPanel::explanation() const
{
    return explanation_->isHidden() ? QString() : explanation_->text();
}

QString QuickHelpPanel::emptyText() const
{
    return empty_->isHidden() ? QString() : empty_->text();
}

// QRect::right() is left + width - 1, hence the 1. The 340 is the opening width of 320 and a gap
// of 20: on an area 1440 wide starting at 0, x is 1100.
QPoint QuickHelpPanel::openingPosition(const QRect& available)
{
    return {available.right() + 1 - 340, available.top() + 20};
}

// False as well before the native window exists.
bool QuickHelpPanel::staysAbove() const
{
    const QWindow* handle = windowHandle();
    return handle != nullptr && handle->flags().testFlag(Qt::WindowStaysOnTopHint);
}

void QuickHelpPanel::keepAbove()
{
    // Set on the native window, which changes its state in place; a widget's own flags
    // change would hide the panel and show it again.
    if (QWindow* handle = windowHandle(); handle != nullptr) {
        // The panel gives up its place on top while a modal window is shown and takes it back
        // afterwards.
        const bool above = !ModalWindows::anyShown();
        if (above != staysAbove())
            handle->setFlag(Qt::WindowStaysOnTopHint, above);
    }
}

// Uses hide() and not close(), so closeEvent does not run. The flag marks a panel hidden here, so
// one the user had closed does not come back with the application.
void QuickHelpPanel::followApplication(Qt::ApplicationState state)
{
    // Kept above, the panel would cover another application's windows: it waits hidden.
    if (state == Qt::ApplicationActive && hiddenWhileInactive_) {
        hiddenWhileInactive_ = false;
        show();
    } else if (state != Qt::ApplicationActive && isVisible()) {
        hiddenWhileInactive_ = true;
        hide();
    }
}

void QuickHelpPanel::showEvent(QShowEvent* event)
{
    // Needed again here because a closed panel can be shown once more without being constructed
    // anew.
    help_.setPanelShown(true);
    QWidget::showEvent(event);
    keepAbove();
}

void QuickHelpPanel::closeEvent(QCloseEvent* event)
{
    // A panel closed while it waits hidden must not reappear when the application becomes active.
    hiddenWhileInactive_ = false;
    help_.setPanelShown(false);
    QWidget::closeEvent(event);
}

// Either the title and explanation show or the empty hint does, never both.
void QuickHelpPanel::showTopic(const QString& topic)
{
    const bool none = topic.isEmpty();
    title_->setVisible(!none);
    explanation_->setVisible(!none);
    empty_->setVisible(none);
    const QColor strong = BrandColor::text().color(this);
    if (none) {
        empty_->setText(
            HelpRichText::html(localized("guide.quick.empty"), strong, HelpRichText::lineSpacing));
        return;
    }
    // A topic is a key prefix: its title stands under ".cmd" and its explanation under ".fx".
    const std::string key = topic.toStdString();
    title_->setText(localized(key + ".cmd"));
    explanation_->setText(HelpRichText::html(localized(key + ".fx"), strong, HelpRichText::lineSpacing));
}

} // namespace qv
