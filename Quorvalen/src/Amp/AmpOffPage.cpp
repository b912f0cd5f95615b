/*
 * Lays out the page for an amplifier that is off: a drawing, a title, a subtitle and a row of
 * steps, stacked in one column over a painted panel. The label lists and the row builder are
 * static and need no page; the constructor calls them in its initialisers, before the column
 * exists. Texts are translated once, when the page is made.
 */
#include "Amp/AmpOffPage.h"

#include "Amp/AmpOffFacade.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/SpokenElement.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qv {

namespace {

// Labels are aligned to the top, which the steps row relies on: a top margin then moves the text
// down by exactly that amount. The label has no parent until a layout takes it in.
QLabel* text(const QString& content, const QFont& font, const BrandColor& color)
{
    auto* label = new TokenLabel(content, font, color);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

} // namespace

// Returns a row without a parent, so the caller has to place it in a layout or own it. An empty
// list gives an empty row with an empty spoken name.
QWidget* AmpOffPage::makeSteps(const std::vector<const char*>& keys)
{
    auto* row = new SpokenElement;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(10);
    const QFont separatorFont = BrandType::font(15, QFont::Bold);
    const QFont stepFont = BrandType::font(BrandType::body());
    // The row stands on the first baseline: the text with the shorter ascent moves down.
    const int ascentGap = QFontMetrics(separatorFont).ascent() - QFontMetrics(stepFont).ascent();
    QStringList spoken;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) {
            QLabel* separator = text(QStringLiteral("›"), separatorFont, BrandColor::textTertiary());
            // With ascents of 15 for the separator and 12 for the step the gap is 3: the steps get
            // a top margin of 3 and the separators 0. A negative gap does the reverse.
            separator->setContentsMargins(0, std::max(0, -ascentGap), 0, 0);
            markAsDecorative(*separator);
            layout->addWidget(separator, 0, Qt::AlignTop);
        }
        QLabel* step = text(localized(keys[i]), stepFont, BrandColor::textSecondary());
        step->setWordWrap(true);
        // At most 190 wide, wrapping onto three lines at most; the row grows to show them.
        const int width = std::min(190, step->fontMetrics().horizontalAdvance(step->text()) + 1);
        // A text measuring 120 gets 121, the extra point leaving room so it stays on one line; a
        // text measuring 300 gets 190 and wraps.
        step->setFixedWidth(width);
        // Has to be measured before the top margin is set, because a label counts its margins in
        // this height and the gap is added separately below.
        const int height = std::min(step->heightForWidth(width), 3 * step->fontMetrics().lineSpacing());
        step->setContentsMargins(0, std::max(0, ascentGap), 0, 0);
        step->setFixedHeight(height + std::max(0, ascentGap));
        layout->addWidget(step, 0, Qt::AlignTop);
        spoken << step->text();
    }
    // The separators are left out of the spoken text; commas take their place, so two steps are
    // heard as "first, second".
    row->setAccessibleName(spoken.join(QStringLiteral(", ")));
    return row;
}

// The list is built on the first call and lives until the program ends, so the reference can be
// kept. These words are drawn as they stand, without a translation lookup.
const QStringList& AmpOffPage::knobLabels()
{
    static const QStringList labels{"GAIN", "BASS", "MID", "TREBLE", "BLEND", "MASTER"};
    return labels;
}

// Localisation keys, not texts: `makeSteps` looks them up, and their order here is the order on
// screen and in speech.
const std::vector<const char*>& AmpOffPage::stepKeys()
{
    static const std::vector<const char*> keys{"amp.off.tip.bass", "amp.off.tip.cab", "amp.off.tip.pedals",
                                               "amp.off.tip.listen"};
    return keys;
}

AmpOffPage::AmpOffPage(QWidget* parent)
    : QWidget(parent), facade_(new AmpOffFacade(knobLabels(), this)), steps_(makeSteps(stepKeys()))
{
    auto* column = new QVBoxLayout(this);
    // 24 at the sides but 64 above and below.
    column->setContentsMargins(24, 24 + 40, 24, 24 + 40);
    column->setSpacing(20);
    column->addWidget(facade_, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    // In capitals on screen, heard as written.
    QFont titleFont = BrandType::font(15, QFont::Bold, 2);
    titleFont.setCapitalization(QFont::AllUppercase);
    QLabel* title = text(localized("amp.off.title"), titleFont, BrandColor::textSecondary());
    markAsHeader(*title);
    column->addWidget(title);
    // Fainter than the title through the tertiary text, which stays readable in both
    // appearances (the secondary text faded to 70 % does not in the light one).
    QLabel* subtitle =
        text(localized("amp.off.subtitle"), BrandType::font(BrandType::body()), BrandColor::textTertiary());
    column->addWidget(subtitle);
    column->addWidget(steps_, 0, Qt::AlignHCenter);
}

void AmpOffPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the border's width, so the one-point line is not cut at the widget's edge.
    const QPainterPath panel = continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10);
    painter.fillPath(panel, BrandColor::surface().color(this));
    painter.strokePath(panel, QPen(BrandColor::line().color(this), 1));
}

} // namespace qv
