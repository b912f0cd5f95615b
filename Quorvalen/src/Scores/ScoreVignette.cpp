/*
 * Picks the image a thumbnail shows and paints it on a small page. loadImage tries the cache
 * first; on a miss it falls back to an earlier image and starts the timer, whose timeout calls
 * render. That renders at once through the cache, or hands the work to the worker and takes the
 * image back in a callback. rendering_ is the flag shared with the worker: dropRendering raises it
 * whenever the key changes or the widget goes.
 */
#include "Scores/ScoreVignette.h"

#include "Scores/ThumbnailWorker.h"

#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Localization/Localizer.h"

#include <QPainter>
#include <QPointer>

#include <cmath>
#include <functional>
#include <utility>

namespace qv {

namespace {

constexpr double pageRatio = 1.1;
const QColor paper = QColor::fromRgbF(0.96f, 0.96f, 0.96f);
const QColor faint = QColor::fromRgbF(0.42f, 0.42f, 0.42f);

// What the page holds, painted by the vignette; the page cuts it along its fold.
class PageContent : public QWidget {
public:
    PageContent(QSize size, std::function<void(QPainter&)> paint) : paint_(std::move(paint))
    {
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        paint_(p);
    }

private:
    std::function<void(QPainter&)> paint_;
};

} // namespace

ScoreVignette::ScoreVignette(const Score& score, ScoreVignetteCache::Shown shown, double width,
                             ScoreVignetteCache& cache, ScoreVignetteCache::Renderer renderer,
                             ThumbnailWorker* worker, QWidget* parent)
    : QWidget(parent), score_(score), shown_(shown), width_(width), cache_(cache),
      renderer_(std::move(renderer)), worker_(worker)
{
    timer_.setSingleShot(true);
    timer_.setInterval(debounceMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &ScoreVignette::render);
    setFixedSize(sizeHint());
    content_ = new PageContent(sizeHint(), [this](QPainter& p) { paintContent(p); });
    new BrandDocumentPage(paper, width_, width_ * pageRatio, content_, this);
    // Comes last because a cache hit calls content_->update(), which needs content_ to be set.
    loadImage();
}

ScoreVignette::~ScoreVignette()
{
    dropRendering();
}

void ScoreVignette::render()
{
    const ScoreVignetteCache::Key key = ScoreVignetteCache::Key::of(score_, shown_);
    if (worker_ == nullptr) {
        image_ = cache_.render(score_, key, renderer_, width_);
        content_->update();
        return;
    }
    // Each request gets a flag of its own, so raising the one of a dropped render cannot cancel
    // this one.
    rendering_ = std::make_shared<std::atomic<bool>>(false);
    worker_->render(score_, shown_, width_, renderer_, rendering_,
                    [this, key, guard = QPointer<ScoreVignette>(this)](std::optional<QImage> image) {
                        // The callback may outlive the widget, so the guard is tested before any
                        // member is touched.
                        if (guard == nullptr)
                            return;
                        rendering_.reset();
                        if (image && image->isNull())
                            image.reset();
                        if (image)
                            cache_.store(key, *image);
                        // A failed render arrives as none and also clears an earlier image that
                        // was standing in.
                        image_ = std::move(image);
                        content_->update();
                    });
}

void ScoreVignette::dropRendering()
{
    if (rendering_)
        *rendering_ = true;
    rendering_.reset();
}

void ScoreVignette::setScore(const Score& score, ScoreVignetteCache::Shown shown)
{
    // Compared before score_ is overwritten. With an equal key the image and any pending render
    // are kept, but the new score is still taken.
    const bool sameKey =
        ScoreVignetteCache::Key::of(score, shown) == ScoreVignetteCache::Key::of(score_, shown_);
    score_ = score;
    shown_ = shown;
    if (!sameKey)
        loadImage();
}

void ScoreVignette::loadImage()
{
    // Whatever was pending for the previous key is ended first, so that it cannot later replace
    // the image chosen here.
    timer_.stop();
    dropRendering();
    const ScoreVignetteCache::Key key = ScoreVignetteCache::Key::of(score_, shown_);
    if (std::optional<QImage> hit = cache_.cached(key)) {
        image_ = std::move(hit);
        content_->update();
        return;
    }
    if (score_.isEmpty() || !renderer_)
        return;
    // A card made again for a saved score keeps showing the page as it was until the
    // new one comes.
    if (!image_)
        image_ = cache_.earlier(key);
    timer_.start();
}

QSize ScoreVignette::sizeHint() const
{
    return {int(std::lround(width_)), int(std::lround(width_ * pageRatio))};
}

void ScoreVignette::paintContent(QPainter& p) const
{
    const QRectF page(0, 0, width_, width_ * pageRatio);
    if (image_) {
        // With a width of 100 the page is 100 by 110 and the box starts at (6, 8), 88 wide and 102
        // high. An image of 440 by 1020 scales to 44 by 102 and is centred at x = 6 + (88 - 44) /
        // 2 = 28; its top stays at 8.
        const QRectF box = page.adjusted(0.06 * width_, 0.08 * width_, -0.06 * width_, 0);
        QSizeF fitted = QSizeF(image_->size()).scaled(box.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(QPointF(box.left() + (box.width() - fitted.width()) / 2, box.top()), fitted),
                    *image_);
    } else if (score_.isEmpty()) {
        p.setFont(BrandType::font(BrandType::caption()));
        p.setPen(faint);
        const QRectF line(0, 0.42 * page.height(), page.width(), page.height() * 0.2);
        p.drawText(line, Qt::AlignHCenter | Qt::AlignTop, localized("partitions.vignette.empty"));
    }
}

} // namespace qv
