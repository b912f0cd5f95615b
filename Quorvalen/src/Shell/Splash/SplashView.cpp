/*
 * Paints the splash screen by hand, from back to front: backdrop, halo, logo, title, loading line.
 * Animations started at the first show write into plain double fields and ask for a repaint; the
 * paint methods read those fields as opacities and scales. A separate timer cycles the loading
 * dots while the widget is shown.
 */
#include "Shell/Splash/SplashView.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/MainWindow/LogoIcon.h"

#include <QPainter>
#include <QRadialGradient>
#include <QVariantAnimation>

namespace qv {

namespace {

constexpr double spacing = 32;
constexpr double haloSide = 240;
constexpr double logoSide = 140;
constexpr double loadingBottomSpace = 60;
constexpr double titleSpacing = 12;

QFont trackedFont(double size, QFont::Weight weight, double tracking)
{
    QFont font = BrandType::font(size, weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

} // namespace

// texts_ reads the member language_, not the parameter that was moved from, so language_ must be
// declared before texts_ in the class.
SplashView::SplashView(std::string language, QWidget* parent)
    : QWidget(parent), language_(std::move(language)), texts_(splashTexts(language_))
{
    setObjectName(QStringLiteral("splash"));
    setAccessibleName(QString::fromStdString(texts_.loadingSentence));
    setMinimumSize(minimumSizeHint());
    dotsTimer_.setInterval(400);
    connect(&dotsTimer_, &QTimer::timeout, this, [this] {
        // Cycles 1, 2, 3, 1: 3 % 3 + 1 is 1, so at least one dot stays visible.
        animatingDots_ = animatingDots_ % 3 + 1;
        update();
    });
}

// Moves a field from its present value to the target after a delay. The field must belong to this
// view, because the animation keeps its address and lives as long as the view.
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
            // Each finished run starts the next in the other direction, so a full cycle takes
            // twice durationMs: 4 seconds for the halo's 2000.
            animation->setDirection(animation->direction() == QAbstractAnimation::Forward
                                        ? QAbstractAnimation::Backward
                                        : QAbstractAnimation::Forward);
            animation->start();
        });
    }
    // With the animation as context, the delayed start is dropped if the view is destroyed first.
    QTimer::singleShot(delayMs, animation, [animation] { animation->start(); });
    return animation;
}

void SplashView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    dotsTimer_.start();
    // The entrance plays once; later shows only restart the dots.
    if (started_)
        return;
    started_ = true;
    // The steps overlap: the logo is in place at 600 ms, the text fades in from 300 to 800 ms and
    // the loading line from 600 to 1000 ms, while the halo keeps pulsing.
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

void SplashView::paintBackdrop(QPainter& painter) const
{
    QLinearGradient page(0, 0, 0, height());
    page.setColorAt(0, BrandColor::pageTop().color(this));
    page.setColorAt(1, BrandColor::pageBottom().color(this));
    painter.fillRect(rect(), page);
    const QColor music = BrandColor::music().color(this);
    QRadialGradient glow(QRectF(rect()).center(), 400, QRectF(rect()).center());
    // Stops are distances divided by the radius of 400, so 50 becomes 0.125. Inside that first
    // stop the glow is even, and from 400 outwards it is transparent.
    glow.setColorAt(50.0 / 400.0, withAlpha(music, 0.08));
    glow.setColorAt(225.0 / 400.0, withAlpha(music, 0.04));
    glow.setColorAt(1, withAlpha(music, 0));
    painter.fillRect(rect(), glow);
}

void SplashView::paintLogo(QPainter& painter, QPointF centre) const
{
    const QColor music = BrandColor::music().color(this);
    painter.save();
    painter.setOpacity(haloOpacity_);
    // Moving the origin to the centre before scaling makes the halo grow around its middle, and
    // lets all shapes be drawn around (0, 0).
    painter.translate(centre);
    painter.scale(haloScale_, haloScale_);
    // A wide soft gradient stands in for the blurred halo.
    QRadialGradient halo(QPointF(0, 0), 140 + 20);
    halo.setColorAt(30.0 / 160.0, withAlpha(music, 0.4));
    halo.setColorAt(85.0 / 160.0, withAlpha(music, 0.15));
    halo.setColorAt(1, withAlpha(music, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(QPointF(0, 0), haloSide / 2 + 20, haloSide / 2 + 20);
    // Undone here so that the logo's translation and scale do not build on the halo's.
    painter.restore();

    painter.save();
    painter.setOpacity(logoOpacity_);
    painter.translate(centre);
    painter.scale(logoScale_, logoScale_);
    // The shadow sits 8 below the logo with a radius of 70 + 24 = 94. It keeps its full tint up to
    // 0.6 of that, about 56, then fades out.
    QRadialGradient shadow(QPointF(0, 8), logoSide / 2 + 24);
    shadow.setColorAt(0.6, withAlpha(music, 0.3));
    shadow.setColorAt(1, withAlpha(music, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(QPointF(0, 8), logoSide / 2 + 24, logoSide / 2 + 24);
    // The qualifier is needed: inside this method a bare paintLogo would find the member and hide
    // the free function.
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
    // Twice the line height leaves room for a wrapped second line; top alignment keeps a single
    // line close to the title.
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
    const double dotsWidth = 24;
    const double wordWidth = metrics.horizontalAdvance(word);
    // The dots get a fixed width of 24, so the word does not shift as their number changes. With a
    // width of 400 and a word of 60, left is (400 - 88) / 2 = 156.
    const double left = (width() - (wordWidth + 4 + dotsWidth)) / 2;
    const double top = height() - loadingBottomSpace - metrics.height();
    painter.setFont(font);
    painter.setPen(BrandColor::textTertiary().color(this));
    // Text drawn at a point stands on its baseline, hence the added ascent.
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
    // These fonts must match those in paintTitle and paintLoading, or the layout is computed for
    // other heights than are drawn.
    const double titleGroup = QFontMetricsF(trackedFont(42, QFont::Bold, -0.5)).height() + titleSpacing
                              + QFontMetricsF(trackedFont(13, QFont::Medium, 1.2)).height();
    const double loading = QFontMetricsF(trackedFont(13, QFont::Medium, 0.5)).height();
    const double free = height() - loadingBottomSpace - loading - haloSide - titleGroup - 4 * spacing;
    // Half the free height goes above the group. With height 700, loading 16 and title group 80,
    // free is 176 and logoTop 88 + 32 = 120. In a short window free turns negative and the logo
    // stays 32 from the top.
    const double logoTop = std::max(0.0, free / 2) + spacing;
    paintLogo(painter, QPointF(width() / 2.0, logoTop + haloSide / 2));
    paintTitle(painter, logoTop + haloSide + spacing);
    paintLoading(painter);
}

} // namespace qv
