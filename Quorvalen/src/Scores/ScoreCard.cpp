#include "Scores/ScoreCard.h"

#include "Notation/ScoreFacts.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "Scores/ScoreGridBadge.h"
#include "Scores/ScoreVignette.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr double cardWidth = 180;
constexpr int outlineMargin = 3;

} // namespace

ScoreCard::ScoreCard(const Score& score, bool selected, ScoreVignetteCache::Shown shown,
                     ScoreVignetteCache::Renderer renderer, ThumbnailWorker* worker, QWidget* parent)
    : ScoreItem(score, selected, parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(outlineMargin, outlineMargin, outlineMargin, 0);
    column->setSpacing(8);
    vignette_ = new ScoreVignette(score, shown, cardWidth, ScoreVignetteCache::shared(), std::move(renderer),
                                  worker, this);
    vignette_->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(vignette_);
    // Its colour is taken again when the appearance changes.
    const QFont titleFont = BrandType::font(BrandType::body().size, BrandWeight::semibold);
    auto* title = new TokenLabel(QFontMetrics(titleFont).elidedText(QString::fromStdString(score.title),
                                                                    Qt::ElideRight, int(cardWidth)),
                                 titleFont, BrandColor::text(), this);
    title->setFixedWidth(int(cardWidth));
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(title);
    // At most two lines, the second elided, whatever the language's words; music texts, so
    // that the tempo's note value stands as tall as its digits.
    // The facts, then the chord count's badge beside them when the grid has chords.
    auto* badge = new ScoreGridBadge(score, this);
    const int factsWidth = int(cardWidth) - (badge->isVisibleTo(this) ? badge->width() + 8 : 0);
    auto* factsRow = new QHBoxLayout;
    factsRow->setSpacing(8);
    auto* facts = new QVBoxLayout;
    facts->setSpacing(0);
    const QStringList lines =
        BrandType::elidedLines(ScoreFacts::text(score), BrandType::font(BrandType::caption()), factsWidth, 2)
            .split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        auto* label = new BrandMusicLabel(line, BrandType::caption(), BrandColor::textSecondary(), this);
        label->setFixedWidth(factsWidth);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        facts->addWidget(label);
    }
    factsRow->addLayout(facts);
    factsRow->addWidget(badge, 0, Qt::AlignVCenter);
    factsRow->addStretch(1);
    texts->addLayout(factsRow);
    column->addLayout(texts);
    setToolTip(badge->toolTip());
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
