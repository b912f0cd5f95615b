/*
 * Lays out the scale information panel and fills it from the selected scale. The constructor
 * builds the widgets with empty texts, from the description and tip down to the rows for chords
 * and styles. Then refresh fills them, once at the end of construction and again on each state
 * change. Every text goes to two places, the visible widget and the spoken element around it, and
 * the two must stay equal.
 */
#include "Scales/ScaleInfoView.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicParagraph.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/SpokenElement.h"
#include "Scales/ContentScaled.h"
#include "Scales/ScaleInfoTexts.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/State/AppState.h"
#include "Shell/Views/FirstBaselineRow.h"
#include "Shell/Views/FirstFitLayout.h"
#include "Shell/Views/TokenLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <optional>

namespace qv {

namespace {

// Description and tip: music texts over as many lines as the panel's width needs, 2 points apart.
BrandMusicParagraph* paragraph(std::optional<BrandWeight> weight, double scale, QWidget* parent)
{
    constexpr double lineSpacing = 2;
    // Starts empty; refresh supplies the text. The same builder serves both paragraphs, which
    // differ in weight.
    auto* text =
        new BrandMusicParagraph(QString(), BrandType::body(), BrandColor::text(), lineSpacing, parent);
    BrandMusicText::Options options;
    options.weight = weight;
    text->setOptions(options);
    ContentScaled::follow(*text, scale);
    return text;
}

// The tip's gold bar down its leading edge.
class AccentBar : public QWidget {
public:
    explicit AccentBar(QWidget* parent) : QWidget(parent) { setFixedWidth(3); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The temporary painter lives until the end of this statement, so painting has ended
        // before the event handler returns.
        QPainter(this).fillRect(rect(), BrandColor::music().color(this));
    }
};

// Gives back two widgets: the row as the result, for its spoken value, and the label through the
// reference, for its visible text. The caller's pointer is overwritten, so it needs no value
// beforehand.
SpokenElement* infoRow(std::string_view titleKey, BrandMusicLabel*& value, const BrandColor& color,
                       double scale, QWidget* parent)
{
    auto* row = new SpokenElement(localized(titleKey), parent);
    auto* line = new FirstBaselineRow(row, 8);
    auto* title = new TokenLabel(BrandType::styledText(BrandType::label(), localized(titleKey)),
                                 BrandType::textFont(BrandType::label()), BrandColor::textTertiary(), row);
    value = new BrandMusicLabel(QString(), BrandType::body(), color, row);
    BrandMusicText::Options options;
    options.weight = BrandWeight::semibold;
    value->setOptions(options);
    ContentScaled::follow(*value, scale);
    // Title and value use different fonts and widget types, so each is added with its own baseline
    // function to line up on the first line of text.
    line->addWidget(title, FirstBaselineRow::centredTextBaseline);
    line->addWidget(value, FirstBaselineRow::musicTextBaseline);
    return row;
}

} // namespace

ScaleInfoView::ScaleInfoView(AppState& state, double contentFontScale, QWidget* parent)
    : QWidget(parent), state_(state)
{
    auto* content = new QWidget;
    // The spoken element wraps the paragraph and carries a fixed title; refresh sets the
    // description as its value.
    descriptionBlock_ = new SpokenElement(localized("a11y.info.description"), content);
    auto* descriptionColumn = new QVBoxLayout(descriptionBlock_);
    descriptionColumn->setContentsMargins(0, 0, 0, 0);
    description_ = paragraph(std::nullopt, contentFontScale, descriptionBlock_);
    description_->setObjectName(QStringLiteral("scaleDescription"));
    descriptionColumn->addWidget(description_);
    tip_ = new SpokenElement(localized("a11y.info.tips"), content);
    QWidget* tip = tip_;
    auto* tipRow = new QHBoxLayout(tip);
    tipRow->setContentsMargins(0, 0, 0, 0);
    tipRow->setSpacing(10);
    tips_ = paragraph(BrandWeight::semibold, contentFontScale, tip);
    tipRow->addWidget(new AccentBar(tip));
    // The stretch gives the text all the width left beside the bar. In a row 300 wide, the bar
    // takes 3 and the spacing 10, which leaves 287.
    tipRow->addWidget(tips_, 1);

    auto* details = new QWidget(content);
    auto* detailsLayout = new FirstFitLayout(28, 8, Qt::AlignBottom, details);
    // These calls also set chords_ and styles_, so they have to run before the first refresh.
    chordsRow_ = infoRow("scales.info.chords", chords_, BrandColor::music(), contentFontScale, details);
    stylesRow_ = infoRow("scales.info.styles", styles_, BrandColor::text(), contentFontScale, details);
    detailsLayout->addWidget(chordsRow_);
    detailsLayout->addWidget(stylesRow_);

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(descriptionBlock_);
    column->addWidget(tip);
    column->addWidget(details);
    auto* panel = new BrandPanel(content, 16, true, this);
    panel->setAccessibleName(localized("a11y.info.section"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    connect(&state_, &AppState::changed, this, &ScaleInfoView::refresh);
    // Must come after all the widgets exist, since refresh uses eight of the member pointers
    // without checking them.
    refresh();
}

void ScaleInfoView::refresh()
{
    // Runs on any state change, not just a new scale, and builds the texts again each time. The
    // result is a local copy that serves both the visible and the spoken side.
    const ScaleInfoTexts texts = ScaleInfoTexts::of(state_.selectedScale());
    description_->setText(QString::fromStdString(texts.description));
    tips_->setText(QString::fromStdString(texts.tips));
    chords_->setText(QString::fromStdString(texts.chords));
    styles_->setText(QString::fromStdString(texts.styles));
    // A screen reader gets these values rather than the labels' texts, so a text changed above has
    // to be changed here too.
    descriptionBlock_->setSpokenValue(QString::fromStdString(texts.description));
    tip_->setSpokenValue(QString::fromStdString(texts.tips));
    chordsRow_->setSpokenValue(QString::fromStdString(texts.chords));
    stylesRow_->setSpokenValue(QString::fromStdString(texts.styles));
}

} // namespace qv
