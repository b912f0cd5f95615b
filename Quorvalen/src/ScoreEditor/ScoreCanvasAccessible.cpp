#include "ScoreEditor/ScoreCanvasAccessible.h"

#include "Accessibility/AccessibleFactory.h"
#include "ScoreEditor/ScoreEditorCanvas.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "Shell/Localization/Localizer.h"

namespace qv {

ScoreCanvasAccessible::ScoreCanvasAccessible(ScoreEditorCanvas* canvas)
    : AccessibleValueWidget(canvas, QAccessible::Graphic)
{
}

void ScoreCanvasAccessible::install()
{
    installAccessibleFactory<ScoreEditorCanvas, ScoreCanvasAccessible>();
}

ScoreEditorCanvas* ScoreCanvasAccessible::canvas() const
{
    return static_cast<ScoreEditorCanvas*>(widget());
}

QString ScoreCanvasAccessible::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name:
        return localized("a11y.score.label");
    case QAccessible::Value:
        return canvas()->editor().accessibilityValue();
    case QAccessible::Help:
    case QAccessible::Description:
        return localized("a11y.score.hint");
    default:
        return AccessibleValueWidget::text(kind);
    }
}

QStringList ScoreCanvasAccessible::actionNames() const
{
    QStringList names{increaseAction(), decreaseAction()};
    for (const auto& action : canvas()->editor().spokenActions())
        names << action.name;
    return names;
}

void ScoreCanvasAccessible::doAction(const QString& name)
{
    ScoreEditorController& editor = canvas()->editor();
    if (name == increaseAction()) {
        editor.stepSelection(+1);
        return;
    }
    if (name == decreaseAction()) {
        editor.stepSelection(-1);
        return;
    }
    // The actions of the state the list was read in: the selection they move is that one.
    for (const auto& action : editor.spokenActions()) {
        if (action.name == name) {
            action.perform();
            return;
        }
    }
}

} // namespace qv
