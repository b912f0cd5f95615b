#pragma once

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <optional>
#include <string>

class QLabel;

namespace qv {

// How a banner is drawn and spoken.
struct BannerLook {
    int symbolSize = 18;
    QFont titleFont;
    // The title's colour; none takes the banner's tint.
    std::optional<BrandColor> titleColor;
    QFont messageFont;
    int padding = 12;
    int spacing = 12;
    double fillOpacity = 0.1;
    // No outline when zero.
    double outlineOpacity = 0.4;
    double cornerRadius = 10;
    // The symbol and texts stand at the top, else centred.
    bool alignedTop = true;
    // One element that speaks its title as its value, else a container of its texts.
    bool isOneElement = false;

    // The tuner's and the amplifier's microphone banners, and the tuner's error banner.
    static BannerLook tunerMicrophone();
    static BannerLook ampMicrophone();
    static BannerLook tunerError();
};

// A tinted banner: a symbol, a title or message, optionally a button. [main thread]
class TunerBanner : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    TunerBanner(std::string symbol, QColor tint, BannerLook look, QWidget* parent = nullptr);

    void setText(const QString& title, const QString& message = {});
    QString text() const;
    // Adds a trailing widget (the settings button).
    void addTrailing(QWidget* widget);

    QAccessible::Role accessibleRole() const override
    {
        return look_.isOneElement ? QAccessible::StaticText : QAccessible::Grouping;
    }
    QString accessibleValue() const override;
    bool accessibleCombinesChildren() const override { return look_.isOneElement; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    std::string symbol_;
    QColor tint_;
    BannerLook look_;
    QLabel* title_;
    QLabel* message_;
};

} // namespace qv
