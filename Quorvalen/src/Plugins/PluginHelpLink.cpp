/*
 * Draws a wrapping text link with a symbol on its left, and shows the notice for a failed plug-in
 * load, which leads to the same help page. Measuring and painting share one text box, so the
 * height given to the layout matches the lines that are drawn. The page follows the interface
 * language at the moment of opening.
 */
#include "Plugins/PluginHelpLink.h"

#include "Shell/Help/ExternalLink.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace qv {

namespace {

constexpr int symbolSpace = 16;

// The height is far more than the text needs, so that the width alone decides the wrapping. The
// width stays at least 1 even when the widget is narrower than the symbol's space.
QRect textBox(int width)
{
    return QRect(symbolSpace, 0, std::max(1, width - symbolSpace), 10000);
}

} // namespace

PluginHelpLink::PluginHelpLink(QWidget* parent) : QAbstractButton(parent)
{
    setText(localized("plugins.help.link"));
    setCursor(Qt::PointingHandCursor);
    setFont(BrandType::font(BrandType::caption()));
    setToolTip(pageUrl(Localizer::shared().languageCode()).toString());
    setAccessibleDescription(localized("plugins.help.a11y.hint"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Mouse, keyboard and accessiblePress all end in this signal, so the page is opened from one
    // place.
    connect(this, &QAbstractButton::clicked, this, [] { openPage(); });
}

QUrl PluginHelpLink::pageUrl(std::string_view languageCode)
{
    // A code shorter than two letters, or an empty one, is simply compared as it is and gets the
    // English page; "fr-CA" is cut to "fr" and gets the French one.
    if (languageCode.substr(0, 2) == "fr")
        return QUrl(QStringLiteral("https://quorvalen.app/fr/aide/plugins.html"));
    return QUrl(QStringLiteral("https://quorvalen.app/help/plugins.html"));
}

void PluginHelpLink::openPage()
{
    ExternalLink::open(pageUrl(Localizer::shared().languageCode()), QApplication::activeWindow());
}

int PluginHelpLink::heightForWidth(int width) const
{
    return fontMetrics().boundingRect(textBox(width), Qt::TextWordWrap, text()).height() + 2;
}

QSize PluginHelpLink::sizeHint() const
{
    // At the preferred width of 272 the text wraps within 256, once the symbol's 16 are taken off.
    return {272, heightForWidth(272)};
}

void PluginHelpLink::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = BrandColor::textSecondary().color(this);
    // The symbol stands beside the middle of the text, however many lines it wraps onto.
    const QRect text = fontMetrics().boundingRect(textBox(width()), Qt::TextWordWrap, this->text());
    Symbols::paint(painter, "questionmark.circle", QPointF(6, text.center().y() + 0.5), 11, colour);
    painter.setPen(colour);
    painter.drawText(textBox(width()), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, this->text());
}

void showLoadFailure(QWidget& parent, PluginLoadController& controller)
{
    const auto& failure = controller.failure();
    if (!failure)
        return;
    auto* box = new QMessageBox(&parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Warning);
    box->setText(localizedFormat("plugins.failed.title", {failure->pluginName.toStdString()}));
    // A stopped engine comes first, then the general message when no reason is known, and
    // otherwise the reason itself.
    box->setInformativeText(failure->engineStopped      ? localized("plugins.failed.stopped")
                            : failure->reason.isEmpty() ? localized("plugins.failed.message")
                                                        : failure->reason);
    auto* more = box->addButton(localized("plugins.failed.more"), QMessageBox::HelpRole);
    box->addButton(localized("plugins.failed.ok"), QMessageBox::RejectRole);
    // The controller is the context of the connection, so the handler is dropped if the controller
    // goes first. The box is shown without blocking, and the failure therefore stays set until the
    // user answers.
    QObject::connect(box, &QMessageBox::finished, &controller, [box, more, &controller] {
        if (box->clickedButton() == more)
            PluginHelpLink::openPage();
        controller.clearFailure();
    });
    box->open();
}

} // namespace qv
