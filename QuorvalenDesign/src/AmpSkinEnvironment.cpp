/*
 * Tags a widget subtree with a skin's name in a dynamic property, and finds a widget's skin by
 * walking up its parents to the nearest tag.
 */
#include "QuorvalenDesign/AmpSkinEnvironment.h"

#include <QWidget>

namespace qv {

namespace {

constexpr const char* skinProperty = "qvAmpSkin";

} // namespace

void setAmpSkinEnvironment(QWidget& subtree, const std::optional<AmpSkin>& skin)
{
    subtree.setProperty(skinProperty, skin ? QString::fromStdString(skin->name) : QString());
    subtree.update();
    for (QWidget* child : subtree.findChildren<QWidget*>()) {
        child->update();
    }
}

std::optional<AmpSkin> ampSkinEnvironment(const QWidget* widget)
{
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const QVariant name = w->property(skinProperty);
        // Clearing stores an empty string, which is still valid: the walk ends there instead of
        // inheriting an outer skin.
        if (name.isValid()) {
            return name.toString().isEmpty() ? std::nullopt
                                             : AmpSkin::forModelName(name.toString().toStdString());
        }
    }
    return std::nullopt;
}

} // namespace qv
