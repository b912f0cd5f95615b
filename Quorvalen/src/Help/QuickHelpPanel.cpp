#include "Help/QuickHelpPanel.h"

#include "Help/HelpRichText.h"
#include "Help/HelpSymbols.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include <QCloseEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include <optional>

namespace qv {

QuickHelpPanel::QuickHelpPanel(QuickHelp& help, QWidget* parent) : QWidget(parent), help_(help)
{
    registerHelpSymbols();
    setWindowFlag(Qt::Tool);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMinimumSize(240, 120);
    resize(320, 180);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* backdrop = new BrandPage(this);
    layout->addWidget(backdrop);
    auto* column = new QVBoxLayout(backdrop);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    QFont titleFont = BrandType::font(BrandType::sectionTitle());
    title_ = new TokenLabel(QString(), titleFont, BrandColor::text(), backdrop);
    title_->setObjectName(QStringLiteral("quickHelpTitle"));
    title_->setWordWrap(true);
    explanation_ =
        new TokenLabel(QString(), BrandType::font(BrandType::body()), BrandColor::textSecondary(), backdrop);
    explanation_->setObjectName(QStringLiteral("quickHelpText"));
    explanation_->setTextFormat(Qt::RichText);
    explanation_->setWordWrap(true);
    column->addWidget(title_);
    column->addWidget(explanation_);
    column->addStretch(1);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    help_.setPanelShown(true);
    connect(&help_, &QuickHelp::shownTopicChanged, this, &QuickHelpPanel::showTopic);
    showTopic(help_.shownTopic());
}

QuickHelpPanel::~QuickHelpPanel()
{
    help_.setPanelShown(false);
}

QString QuickHelpPanel::title() const
{
    return title_->text();
}

QString QuickHelpPanel::explanation() const
{
    return explanation_->text();
}

namespace {

// The panel is made anew at each opening; its place lives on for the run.
std::optional<QPoint>& lastPosition()
{
    static std::optional<QPoint> position;
    return position;
}

} // namespace

QPoint QuickHelpPanel::openingPosition(const QRect& available)
{
    return lastPosition().value_or(QPoint(available.right() + 1 - 340, available.top() + 20));
}

void QuickHelpPanel::showEvent(QShowEvent* event)
{
    help_.setPanelShown(true);
    QWidget::showEvent(event);
}

void QuickHelpPanel::closeEvent(QCloseEvent* event)
{
    lastPosition() = pos();
    help_.setPanelShown(false);
    QWidget::closeEvent(event);
}

void QuickHelpPanel::showTopic(const QString& topic)
{
    if (topic.isEmpty()) {
        title_->setText(localized("quickhelp.empty.title"));
        explanation_->setText(HelpRichText::html(localized("quickhelp.empty.text"),
                                                 BrandColor::text().color(this), HelpRichText::lineSpacing));
        return;
    }
    const std::string key = topic.toStdString();
    title_->setText(localized(key + ".cmd"));
    explanation_->setText(HelpRichText::html(localized(key + ".fx"), BrandColor::text().color(this),
                                             HelpRichText::lineSpacing));
}

} // namespace qv
