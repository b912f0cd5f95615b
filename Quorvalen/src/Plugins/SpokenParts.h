#pragma once

#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

namespace qv {

// A button that a plug-in view paints itself (a power button, a move button), as assistive
// technology meets it: its place in the view, its label, value and hint, whether it acts
// now, and what pressing it does.
struct SpokenPart {
    QRectF rect;
    QString label;
    QString value;
    QString hint;
    bool enabled = true;
    std::function<void()> press;
};

// A view whose painted buttons stand as buttons of their own under its element, in reading
// order. [main thread]
class SpokenParts {
public:
    virtual ~SpokenParts() = default;
    // Not const: each part carries its press, which acts on the view.
    virtual std::vector<SpokenPart> spokenParts() = 0;
    // The value of the view's own element.
    virtual QString spokenValue() const { return {}; }
};

// The power button's texts of a plug-in named `name`, bypassed or not: the same on every view
// of the plug-in.
SpokenPart bypassPart(const QRectF& rect, const QString& name, bool bypassed, std::function<void()> press);
// The button that opens the plug-in's editor, named by the plug-in and its maker.
SpokenPart editorPart(const QRectF& rect, const QString& name, const QString& maker,
                      std::function<void()> press);

} // namespace qv
