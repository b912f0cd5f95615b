#include "Scores/ScoreCard.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "Scores/PartitionsFacts.h"
#include "Scores/ScoreGridBadge.h"
#include "Scores/ScoreVignette.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include <QFontMetrics>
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
    // The card reads its facts and chord count with its title.
    auto* facts = new PartitionsFacts(this);
    facts->setScore(score);
    facts->setFixedWidth(int(cardWidth));
    facts->setAttribute(Qt::WA_TransparentForMouseEvents);
    markAsDecorative(*facts);
    texts->addWidget(facts);
    column->addLayout(texts);
    setToolTip(facts->badge()->toolTip());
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
