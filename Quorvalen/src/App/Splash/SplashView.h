#pragma once

#include "App/Splash/SplashTexts.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

class QVariantAnimation;

namespace qv {

// The animated start screen: the logo fades and grows in over a pulsing halo,
// the product name and tagline fade in below it, and a loading word with cycling
// dots at the bottom. Spoken as one element, the loading sentence.
// [main thread]
class SplashView : public QWidget {
    Q_OBJECT

public:
    SplashView(std::string language, QWidget* parent = nullptr);

    const SplashTexts& texts() const { return texts_; }
    int animatingDots() const { return animatingDots_; }
    // The logo, the texts and the loading word have reached their full opacity.
    bool hasFadedIn() const { return logoOpacity_ >= 1 && textOpacity_ >= 1 && dotsOpacity_ >= 1; }
    bool isDotsTimerRunning() const { return dotsTimer_.isActive(); }

    QSize minimumSizeHint() const override { return {600, 500}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation* animate(double* field, double to, int delayMs, int durationMs, bool repeating);
    void paintBackdrop(QPainter& painter);
    void paintLogo(QPainter& painter, QPointF centre);
    void paintTitle(QPainter& painter, double top) const;
    void paintLoading(QPainter& painter) const;

    std::string language_;
    SplashTexts texts_;
    double logoOpacity_ = 0;
    double logoScale_ = 0.85;
    double haloScale_ = 1.0;
    double haloOpacity_ = 0.4;
    double textOpacity_ = 0;
    double dotsOpacity_ = 0;
    int animatingDots_ = 0;
    QTimer dotsTimer_;
    bool started_ = false;
    // The dithered page and halo, made again when their size, colours or opacity
    // change.
    QImage backdrop_;
    QString backdropKey_;
    QImage halo_;
    // The logo's shadow, made again when the logo, its colour or the pixel ratio
    // change.
    QImage logoShadow_;
    QString logoShadowKey_;
    double haloImageOpacity_ = -1;
    QColor haloImageColor_;
};

} // namespace qv
