#include "Scores/ScoreCard.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "Notation/ScoreFacts.h"
#include "Scores/ScoreVignette.h"
#include "Shell/Localization/Localizer.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr double cardWidth = 180;
constexpr int outlineMargin = 3;

} // namespace

ScoreCard::ScoreCard(const Score& score, bool selected, TranscriptionDisplay display,
                     ScoreVignetteCache::Renderer renderer, QWidget* parent)
    : ScoreItem(score, selected, parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(outlineMargin, outlineMargin, outlineMargin, 0);
    column->setSpacing(8);
    vignette_ =
        new ScoreVignette(score, display, cardWidth, ScoreVignetteCache::shared(), std::move(renderer), this);
    vignette_->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(vignette_);
    auto* title = new QLabel(this);
    title->setFont(BrandType::font(BrandType::body().size, BrandWeight::semibold));
    title->setText(
        title->fontMetrics().elidedText(QString::fromStdString(score.title), Qt::ElideRight, int(cardWidth)));
    // At most two lines, the second elided, whatever the language's words.
    const QFont factsFont = BrandType::font(BrandType::caption());
    auto* facts = new QLabel(BrandType::elidedLines(ScoreFacts::text(score), factsFont, int(cardWidth), 2), this);
    facts->setFont(factsFont);
    for (QLabel* label : {title, facts}) {
        label->setFixedWidth(int(cardWidth));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText,
                         (label == title ? BrandColor::text() : BrandColor::textSecondary()).color(this));
        label->setPalette(palette);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(title);
    texts->addWidget(facts);
    column->addLayout(texts);
    if (const int chords = int(score.grid.entries().size()); chords > 0)
        setToolTip(localizedFormat("partitions.grid.count", {std::int64_t(chords)}));
}

void ScoreCard::paintEvent(QPaintEvent*)
{
    if (!isSelected())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF page =
        QRectF(vignette_->geometry())
            .adjusted(-outlineMargin + 1, -outlineMargin + 1, outlineMargin - 1, outlineMargin - 1);
    p.setPen(QPen(BrandColor::accent().color(this), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(brandDocumentPath(page));
}

} // namespace qv
