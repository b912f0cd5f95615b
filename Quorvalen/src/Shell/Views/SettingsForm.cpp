/*
 * Builds the pages of the settings window from a few shared pieces. A form stacks section headers
 * and panels in one vertical layout, and callers fill the row layout that each new section returns
 * with the labelled rows, value rows and help lines made here. Texts are given as localization
 * keys and looked up once, when the piece is made. The form is finished after its last section.
 */
#include "Shell/Views/SettingsForm.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/RoundedFrame.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/HoverReporter.h"
#include "Shell/Views/TokenLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace qv {

namespace {

constexpr int sectionSpacing = 14;
constexpr int rowSpacing = 8;
// A section stands for the toolkit's grouped form, whose boxes keep plain circular corners.
constexpr double panelRadius = 8;

QLabel* bodyLabel(std::string_view key, QWidget* parent)
{
    return new TokenLabel(localized(key), BrandType::font(BrandType::body()), BrandColor::text(), parent);
}

} // namespace

void SurfacePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintRoundedFrame(painter, QRectF(rect()), radius_ + 0.5, BrandColor::surface().color(this),
                      BrandColor::line().color(this), 1, corners_);
}

SettingsForm* SettingsForm::fill(QWidget& tab, const QString& quickHelpTopic)
{
    // The tab owns both the form and the new layout; it must not have a layout yet, as Qt refuses
    // a second one.
    auto* form = new SettingsForm(quickHelpTopic, &tab);
    auto* layout = new QVBoxLayout(&tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form);
    return form;
}

SettingsForm::SettingsForm(const QString& quickHelpTopic, QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(20, 20, 20, 20);
    layout_->setSpacing(sectionSpacing);
    // Asks Qt for hover events and a repaint as the pointer enters or leaves.
    setAttribute(Qt::WA_Hover);
    HoverReporter::attach(this, quickHelpTopic, [](bool entered, const QString& topic) {
        QuickHelp::shared().hoverChanged(entered, topic);
    });
}

QVBoxLayout* SettingsForm::addSection(std::string_view headerKey)
{
    if (!headerKey.empty())
        layout_->addWidget(new BrandSectionLabel(localized(headerKey), this));
    auto* panel = new SurfacePanel(panelRadius, CornerStyle::circular, this);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(14, 12, 14, 12);
    rows->setSpacing(rowSpacing);
    layout_->addWidget(panel);
    // The panel owns this layout, so the caller adds rows to it but does not delete it.
    return rows;
}

void SettingsForm::finish()
{
    // The stretch takes the spare height below the panels; a section added after it would be
    // pushed to the bottom.
    layout_->addStretch(1);
}

QLabel* makeHelpLine(std::string_view key, QWidget* parent)
{
    auto* line = new TokenLabel(localized(key), BrandType::font(BrandType::caption()),
                                BrandColor::textSecondary(), parent);
    line->setWordWrap(true);
    return line;
}

QWidget* makeLabelledRow(std::string_view labelKey, QWidget* control, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* label = bodyLabel(labelKey, row);
    // A screen reader on this desktop names a pop-up picker by its value and finds what it is
    // for through the label that labels it.
    label->setBuddy(control);
    layout->addWidget(label);
    // The stretch between the two takes the spare width, which holds the label and the control at
    // opposite edges.
    layout->addStretch(1);
    layout->addWidget(control);
    return row;
}

QWidget* makeValueRow(std::string_view labelKey, QLabel*& value, QWidget* parent)
{
    // Made without a parent: the row's layout adopts it below, so the row owns it and the caller's
    // pointer is good only while the row lives.
    value = new TokenLabel(QString(), BrandType::font(BrandType::body()), BrandColor::textSecondary());
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return makeLabelledRow(labelKey, value, parent);
}

} // namespace qv
