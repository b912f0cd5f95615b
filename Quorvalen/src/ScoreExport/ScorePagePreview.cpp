/*
 * Each rendered result is stamped with the key of the inputs it was made from, and waiting is
 * worked out by comparing that stamp with the present key, not kept as a flag. setInputs therefore
 * makes the old page stale simply by storing new values, then starts the timer. Its timeout runs
 * render, which composes the whole document, keeps an image of page 0 or the refusal, and hands
 * over to showState. showState decides from that same comparison what the child widgets show.
 */
#include "ScoreExport/ScorePagePreview.h"

#include "ScoreExport/ScorePDFExport.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenColor.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cmath>

namespace qv {

ScorePagePreview::ScorePagePreview(const Score& score, double width, QWidget* parent)
    : QWidget(parent), score_(score), width_(width), image_(new QLabel(this)), caption_(new QLabel(this)),
      progress_(new QProgressBar(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    image_->setFixedWidth(int(width));
    image_->setAlignment(Qt::AlignCenter);
    image_->setAccessibleName(localized("a11y.pdf.preview"));
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setWordWrap(true);
    keepTokenColor(*caption_, QPalette::WindowText, BrandColor::textTertiary());
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedWidth(60);
    // Stretches on both sides centre the waiting indicator and a refusal in the page's
    // frame, and a page shorter than the frame.
    column->addStretch(1);
    column->addWidget(image_, 0, Qt::AlignHCenter);
    column->addWidget(progress_, 0, Qt::AlignHCenter);
    column->addWidget(caption_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    setFixedWidth(int(width));
    // The minimum height holds while the page image is hidden: a width of 200 keeps 282.
    setMinimumHeight(int(std::lround(width * 1.41)));
    pause_.setSingleShot(true);
    pause_.setInterval(pauseMilliseconds);
    connect(&pause_, &QTimer::timeout, this, &ScorePagePreview::render);
    showState();
}

void ScorePagePreview::setInputs(const Score& score, const PDFLayout& layout, TranscriptionDisplay display,
                                 bool lyrics)
{
    const Key before = key();
    score_ = score;
    layout_ = layout;
    display_ = display;
    lyrics_ = lyrics;
    // Skipped only when the result in hand matches inputs that did not change. Going from A to B
    // and back to A before the timeout restarts the timer, yet showState brings A's page back at
    // once because its stamp matches again.
    if (page_ && key() == before && page_->key == before)
        return;
    pause_.start();
    showState();
}

ScorePagePreview::Key ScorePagePreview::key() const
{
    // The score counts by id and modified, not by its notes, so an edit that leaves modified as it
    // was is not seen as a change.
    return {score_.id(), score_.modified, layout_, display_, lyrics_};
}

void ScorePagePreview::render()
{
    const Key current = key();
    // compose takes no layout argument and works under the current one, so the scope must be open
    // before the call.
    const PDFLayout::Scope scope(layout_);
    auto document = ScorePDFExport::compose(score_, localized("instrument.bass"), display_, lyrics_);
    if (const auto* failure = std::get_if<ScorePDFExport::Failure>(&document)) {
        page_ = Rendered{current, std::nullopt, 0, ScorePDFExport::localizedMessage(*failure)};
    } else {
        const auto& pages = std::get<ScorePDFExport::Document>(document);
        page_ = Rendered{current, ScorePDFExport::pageImage(pages, 0, int(2 * width_)),
                         int(pages.pages.size()), std::nullopt};
    }
    showState();
}

QString ScorePagePreview::caption() const
{
    // This test comes first because page_ is dereferenced below, and not waiting implies that it
    // holds a value.
    if (isWaiting())
        return {};
    if (page_->image)
        return QString::fromStdString(localizedCount("pdf.layout.pages", page_->pages));
    return page_->refusal.value_or(QString());
}

void ScorePagePreview::showState()
{
    const bool waiting = isWaiting();
    progress_->setVisible(waiting);
    caption_->setVisible(!waiting);
    // The page count under a page is set semibold; a refusal in its place reads plain.
    QFont font = BrandType::font(BrandType::caption());
    font.setWeight(!waiting && page_->image ? QFont::DemiBold : QFont::Normal);
    caption_->setFont(font);
    caption_->setText(caption());
    if (!waiting && page_->image) {
        QPixmap pixmap = QPixmap::fromImage(*page_->image);
        // At ratio 2 a 400 pixel wide image covers 200 points. The pixmap's height still counts
        // pixels, hence the halving for the label.
        pixmap.setDevicePixelRatio(2);
        image_->setPixmap(pixmap);
        image_->setFixedHeight(int(pixmap.height() / 2));
        image_->show();
    } else {
        image_->clear();
        image_->hide();
    }
}

} // namespace qv
