#include "Scales/ContentScaled.h"

#include "QuorvalenDesign/BrandMusicText.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace qv::ContentScaled {

namespace {

constexpr const char* baseSizeProperty = "qvContentBaseSize";
constexpr const char* musicProperty = "qvContentScaledMusic";

void size(QLabel& label, double baseSize, double scale)
{
    QFont font = label.font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(baseSize * scale))));
    label.setFont(font);
}

void size(BrandMusicLabel& label, double scale)
{
    BrandMusicText::Options options = label.options();
    options.scale = scale;
    label.setOptions(options);
}

} // namespace

void follow(QLabel& label, double baseSize, double scale)
{
    label.setProperty(baseSizeProperty, baseSize);
    size(label, baseSize, scale);
}

void follow(BrandMusicLabel& label, double scale)
{
    label.setProperty(musicProperty, true);
    size(label, scale);
}

void apply(QWidget& root, double scale)
{
    for (QLabel* label : root.findChildren<QLabel*>())
        if (const QVariant base = label->property(baseSizeProperty); base.isValid())
            size(*label, base.toDouble(), scale);
    for (BrandMusicLabel* label : root.findChildren<BrandMusicLabel*>())
        if (label->property(musicProperty).toBool())
            size(*label, scale);
}

} // namespace qv::ContentScaled
