/*
 * Paints the splash screen: a backdrop, a logo on a pulsing halo, a title with its tagline, and a
 * loading line with moving dots. The first show event starts animations that write into the view's
 * opacity and scale fields and ask for a repaint; paintEvent() then draws everything from the
 * current values. The costly images are cached and rebuilt when the values they were made from
 * change. Layout is in points, with the halo disc, the title group and the loading line sharing
 * the height.
 */
#include "App/Splash/SplashView.h"

#include "App/Splash/SplashGlow.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/LogoIcon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace qv {

namespace {

constexpr double spacing = 32;
constexpr double logoSide = 140;
constexpr double loadingBottomSpace = 60;
constexpr double titleSpacing = 12;

QFont trackedFont(double size, QFont::Weight weight, double tracking)
{
    QFont font = BrandType::font(size, weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}

} // namespace

// The texts are looked up from language_, not from the parameter, which has been moved from by
// then. Members are initialised in the order of their declaration, so language_ has to be declared
// before texts_.
SplashView::SplashView(std::string language, QWidget* parent)
    : QWidget(parent), language_(std::move(language)), texts_(splashTexts(language_))
{
    setObjectName(QStringLiteral("splash"));
    setAccessibleName(QString::fromStdString(texts_.loadingSentence));
    setMinimumSize(minimumSizeHint());
    dotsTimer_.setInterval(400);
    connect(&dotsTimer_, &QTimer::timeout, this, [this] {
        // Cycles 1, 2, 3 and back to 1.
        animatingDots_ = animatingDots_ % 3 + 1;
        update();
    });
}

// Runs `*field` from the value it has at this call, not at the end of the delay, to `to`. The
// field must live as long as the animation, which is a child of the view and is kept after it
// finishes; the repeating kind relies on that to start again.
QVariantAnimation* SplashView::animate(double* field, double to, int delayMs, int durationMs, bool repeating)
{
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(*field);
    animation->setEndValue(to);
    animation->setDuration(durationMs);
    animation->setEasingCurve(repeating ? QEasingCurve::InOutSine : QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, field](const QVariant& value) {
        *field = value.toDouble();
        update();
    });
    if (repeating) {
        // Back and forth for ever.
        connect(animation, &QAbstractAnimation::finished, animation, [animation] {
            // Turned before start(), because a backward animation starts from its end value. The
            // value thus carries on from where it stopped, and a full cycle takes twice the
            // duration.
            animation->setDirection(animation->direction() == QAbstractAnimation::Forward
                                        ? QAbstractAnimation::Backward
                                        : QAbstractAnimation::Forward);
            animation->start();
        });
    }
    // The animation is the timer's context, so nothing is started if it is destroyed during the
    // delay.
    QTimer::singleShot(delayMs, animation, [animation] { animation->start(); });
    return animation;
}

void SplashView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    dotsTimer_.start();
    // The view can be shown more than once: the dots resume each time, the entrance plays once.
    if (started_)
        return;
    started_ = true;
    // The entrance overlaps: the logo arrives from 0 to 600 ms, the title from 300 to 800 and the
    // loading line from 600 to 1000, while the halo pulses from the start.
    animate(&logoOpacity_, 1, 0, 600, false);
    animate(&logoScale_, 1, 0, 600, false);
    animate(&haloScale_, 1.15, 0, 2000, true);
    animate(&haloOpacity_, 0.7, 0, 2000, true);
    animate(&textOpacity_, 1, 300, 500, false);
    animate(&dotsOpacity_, 1, 600, 400, false);
}

void SplashView::hideEvent(QHideEvent* event)
{
    dotsTimer_.stop();
    QWidget::hideEvent(event);
}

void SplashView::paintBackdrop(QPainter& painter)
{
    const double ratio = devicePixelRatioF();
    const QColor top = BrandColor::pageTop().color(this), bottom = BrandColor::pageBottom().color(this),
                 music = BrandColor::music().color(this);
    // Holds everything the backdrop is made from, so a new size, screen scale or colour rebuilds
    // it. Other repaints, such as those of each animation step, reuse the image.
    const QString key = QStringLiteral("%1x%2@%3 %4 %5 %6")
                            .arg(width())
                            .arg(height())
                            .arg(ratio)
                            .arg(top.rgba())
                            .arg(bottom.rgba())
                            .arg(music.rgba());
    if (key != backdropKey_) {
        backdropKey_ = key;
        backdrop_ = SplashGlow::backdrop(size(), ratio, top, bottom, music);
    }
    painter.drawImage(QPointF(0, 0), backdrop_);
}

void SplashView::paintLogo(QPainter& painter, QPointF centre)
{
    const QColor music = BrandColor::music().color(this);
    const double ratio = devicePixelRatioF();
    // The opacity is worked into the dithered image instead of being set on the painter, which
    // would round the 8-bit values a second time. While it animates, the image is made anew for
    // each new value, but the blurred field behind it comes from haloField()'s cache.
    if (halo_.isNull() || haloImageOpacity_ != haloOpacity_ || haloImageColor_ != music
        || halo_.devicePixelRatio() != ratio) {
        haloImageOpacity_ = haloOpacity_;
        haloImageColor_ = music;
        halo_ = SplashGlow::dithered(SplashGlow::haloField(ratio), music, haloOpacity_, ratio);
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(centre);
    painter.scale(haloScale_, haloScale_);
    // The size in points, as the painter counts: at ratio 2 the halo's 601 pixels are 300.5
    // points, drawn from -150.25 to centre it on the origin.
    const QSizeF haloSize = halo_.deviceIndependentSize();
    painter.drawImage(QPointF(-haloSize.width() / 2, -haloSize.height() / 2), halo_);
    painter.restore();

    painter.save();
    painter.setOpacity(logoOpacity_);
    painter.translate(centre);
    painter.scale(logoScale_, logoScale_);
    // The icon's cache key is part of it, so a changed window icon gives a new shadow.
    const QString shadowKey =
        QStringLiteral("%1 %2 %3").arg(ratio).arg(music.rgba()).arg(QGuiApplication::windowIcon().cacheKey());
    if (shadowKey != logoShadowKey_) {
        logoShadowKey_ = shadowKey;
        // The logo is drawn at full opacity and scale into an image of its own, whose alpha gives
        // the shadow its shape. Fading and scaling are left to the painter, so the entrance does
        // not rebuild the shadow.
        QImage logo(QSize(1, 1) * static_cast<int>(std::ceil(logoSide * ratio)),
                    QImage::Format_ARGB32_Premultiplied);
        logo.setDevicePixelRatio(ratio);
        logo.fill(Qt::transparent);
        QPainter logoPainter(&logo);
        // The qv:: is needed: inside the class, the plain name finds the member function instead.
        qv::paintLogo(logoPainter, QRectF(0, 0, logoSide, logoSide));
        logoPainter.end();
        logoShadow_ = SplashGlow::shadow(logo, music, 0.3, 24);
    }
    const QSizeF shadowSize = logoShadow_.deviceIndependentSize();
    // Centred like the halo, then lowered by 8 points so that the shadow falls below the logo.
    painter.drawImage(QPointF(-shadowSize.width() / 2, -shadowSize.height() / 2 + 8), logoShadow_);
    qv::paintLogo(painter, QRectF(-logoSide / 2, -logoSide / 2, logoSide, logoSide));
    painter.restore();
}

void SplashView::paintTitle(QPainter& painter, double top) const
{
    painter.save();
    painter.setOpacity(textOpacity_);
    const QFont titleFont = trackedFont(42, QFont::Bold, -0.5);
    const QFont taglineFont = trackedFont(13, QFont::Medium, 1.2);
    const double titleHeight = QFontMetricsF(titleFont).height();
    painter.setFont(titleFont);
    painter.setPen(BrandColor::text().color(this));
    painter.drawText(QRectF(0, top, width(), titleHeight), Qt::AlignCenter, localized("Quorvalen"));
    painter.setFont(taglineFont);
    painter.setPen(BrandColor::music().color(this));
    // Room for two lines, as a long tagline wraps in a narrow window; aligned to the top, its
    // first line stays in place either way.
    painter.drawText(
        QRectF(0, top + titleHeight + titleSpacing, width(), QFontMetricsF(taglineFont).height() * 2),
        Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, QString::fromStdString(texts_.tagline).toUpper());
    painter.restore();
}

void SplashView::paintLoading(QPainter& painter) const
{
    painter.save();
    painter.setOpacity(dotsOpacity_);
    const QFont font = trackedFont(13, QFont::Medium, 0.5);
    const QFontMetricsF metrics(font);
    const QString word = QString::fromStdString(texts_.loadingWord);
    // A fixed width whatever the number of dots, so the word does not shift as they change. In a
    // view 800 wide, a word of 76 starts at (800 - (76 + 4 + 24)) / 2 = 348.
    const double dotsWidth = 24;
    const double wordWidth = metrics.horizontalAdvance(word);
    const double left = (width() - (wordWidth + 4 + dotsWidth)) / 2;
    const double top = height() - loadingBottomSpace - metrics.height();
    painter.setFont(font);
    painter.setPen(BrandColor::textTertiary().color(this));
    // Drawing at a point places the baseline, hence the ascent added to the top of the line.
    painter.drawText(QPointF(left, top + metrics.ascent()), word);
    painter.setPen(BrandColor::music().color(this));
    painter.drawText(QPointF(left + wordWidth + 4, top + metrics.ascent()),
                     QString(animatingDots_, QLatin1Char('.')));
    painter.restore();
}

void SplashView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackdrop(painter);
    // These fonts must match those of paintTitle() and paintLoading(), or the layout is worked out
    // for other heights than are drawn.
    const double titleGroup = QFontMetricsF(trackedFont(42, QFont::Bold, -0.5)).height() + titleSpacing
                              + QFontMetricsF(trackedFont(13, QFont::Medium, 1.2)).height();
    const double loading = QFontMetricsF(trackedFont(13, QFont::Medium, 0.5)).height();
    // The height left over, with four spacings set aside: one above the halo, one between halo and
    // title, two below. At a height of 800 with a title group of 80 and a loading line of 16, it
    // is 276.
    const double free =
        height() - loadingBottomSpace - loading - SplashGlow::haloSide - titleGroup - 4 * spacing;
    // Half the free height goes above, here 138 + 32 = 170. In a window too low for everything,
    // the halo disc stays 32 points from the top and the title moves towards the loading line.
    const double logoTop = std::max(0.0, free / 2) + spacing;
    paintLogo(painter, QPointF(width() / 2.0, logoTop + SplashGlow::haloSide / 2));
    paintTitle(painter, logoTop + SplashGlow::haloSide + spacing);
    paintLoading(painter);
}

} // namespace qv
