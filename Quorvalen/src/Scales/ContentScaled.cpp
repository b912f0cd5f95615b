/*
 * Marks widgets with dynamic properties and later finds them again by those marks, so no list of
 * labels has to be kept or cleaned up. The follow functions mark a text and size it at once; apply
 * walks a page, updates the carried factors first and then resizes or repaints what is marked.
 */
#include "Scales/ContentScaled.h"

#include "QuorvalenDesign/BrandMusicParagraph.h"
#include "QuorvalenDesign/BrandMusicText.h"

#include <QLabel>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace qv::ContentScaled {

namespace {

constexpr const char* baseSizeProperty = "qvContentBaseSize";
constexpr const char* musicProperty = "qvContentScaledMusic";
constexpr const char* carriedProperty = "qvContentScale";
constexpr const char* paintedProperty = "qvContentScaledPainting";

void size(QLabel& label, double baseSize, double scale)
{
    QFont font = label.font();
    // Rounds to whole pixels and stays at 1 or more, since Qt rejects a pixel size of 0: 11 at
    // 1.25 is 13.75, so 14.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(baseSize * scale))));
    label.setFont(font);
}

template <typename MusicText> void size(MusicText& text, double scale)
{
    // Starts from the present options so that weight, alignment and the rest survive the new
    // factor.
    BrandMusicText::Options options = text.options();
    options.scale = scale;
    text.setOptions(options);
}

} // namespace

void carry(QWidget& root, double scale)
{
    root.setProperty(carriedProperty, scale);
}

double scaleAt(const QWidget& widget)
{
    for (const QWidget* each = &widget; each != nullptr; each = each->parentWidget())
        if (const QVariant carried = each->property(carriedProperty); carried.isValid())
            return carried.toDouble();
    return 1;
}

void followPainted(QWidget& widget)
{
    widget.setProperty(paintedProperty, true);
}

void follow(QLabel& label, double baseSize, double scale)
{
    // The unscaled size is stored, so repeated changes start from it and rounding doesn't build
    // up.
    label.setProperty(baseSizeProperty, baseSize);
    size(label, baseSize, scale);
}

void follow(BrandMusicLabel& label, double scale)
{
    label.setProperty(musicProperty, true);
    size(label, scale);
}

void follow(BrandMusicParagraph& paragraph, double scale)
{
    paragraph.setProperty(musicProperty, true);
    size(paragraph, scale);
}

void apply(QWidget& root, double scale)
{
    carry(root, scale);
    // scaleAt stops at the nearest carrier, so an inner one left with its old factor would hide
    // the new one.
    for (QWidget* inside : root.findChildren<QWidget*>())
        if (inside->property(carriedProperty).isValid())
            carry(*inside, scale);
    for (QLabel* label : root.findChildren<QLabel*>())
        if (const QVariant base = label->property(baseSizeProperty); base.isValid())
            size(*label, base.toDouble(), scale);
    for (BrandMusicLabel* label : root.findChildren<BrandMusicLabel*>())
        if (label->property(musicProperty).toBool())
            size(*label, scale);
    for (BrandMusicParagraph* paragraph : root.findChildren<BrandMusicParagraph*>())
        if (paragraph->property(musicProperty).toBool())
            size(*paragraph, scale);
    for (QWidget* painted : root.findChildren<QWidget*>())
        if (painted->property(paintedProperty).toBool()) {
            // A new size hint may be needed as well as a repaint. Both come after the factors are
            // set, because these widgets read theirs through scaleAt.
            painted->updateGeometry();
            painted->update();
        }
}

} // namespace qv::ContentScaled
