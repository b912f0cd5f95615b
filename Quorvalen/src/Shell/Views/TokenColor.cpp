/*
 * Ties a palette role of a widget to a design token through a small helper object that is the
 * widget's child. The helper sets the colour at once, then again on scheme changes and on the
 * widget's own parent and show events. One helper stands for each role, so a new call first
 * deletes the earlier one.
 */
#include "Shell/Views/TokenColor.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"

#include <QEvent>
#include <QWidget>

namespace qv {

namespace {

// Lives as the widget's child, so it goes with it.
class TokenColorKeeper : public QObject {
public:
    TokenColorKeeper(QWidget& widget, QPalette::ColorRole role, const BrandColor& color, double opacity)
        : QObject(&widget), widget_(widget), role_(role), color_(color), opacity_(opacity)
    {
        apply();
        widget.installEventFilter(this);
        connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this, [this] { apply(); });
    }

    QPalette::ColorRole role() const { return role_; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &widget_ && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show))
            apply();
        // The event is only observed; returning true would keep it from the widget.
        return false;
    }

private:
    void apply()
    {
        const QColor wanted = color_.color(&widget_, opacity_);
        // An equal colour may be merely inherited, so the role must also be set on this palette
        // before the work is skipped.
        if (widget_.palette().color(role_) == wanted && widget_.palette().isBrushSet(QPalette::Active, role_))
            return;
        QPalette colors = widget_.palette();
        colors.setColor(role_, wanted);
        widget_.setPalette(colors);
    }

    QWidget& widget_;
    const QPalette::ColorRole role_;
    // A copy: a token made on the spot (a light variant) would not outlive the call.
    const BrandColor color_;
    const double opacity_;
};

} // namespace

void keepTokenColor(QWidget& widget, QPalette::ColorRole role, const BrandColor& color, double opacity)
{
    // A copy of the list, since deleting a child takes it out of the widget's own list during the
    // loop.
    const QObjectList children = widget.children();
    for (QObject* child : children)
        if (auto* earlier = dynamic_cast<TokenColorKeeper*>(child);
            earlier != nullptr && earlier->role() == role)
            delete earlier;
    new TokenColorKeeper(widget, role, color, opacity);
}

} // namespace qv
