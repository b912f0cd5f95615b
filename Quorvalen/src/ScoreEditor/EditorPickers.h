#pragma once

#include <functional>

class QLabel;
class QWidget;

namespace qv {

class DefaultsStore;
class PaletteKey;
class ScoreEditorController;

// The pickers as the score editor places them, each reading the editor's state on every
// change and handing back one editor operation. [main thread]
namespace EditorPickers {

// The playing section's pickers: techniques (after `muteKey`), articulation, `link`, bend,
// `grace` and dynamic, in that order, enabled while a selected note sounds.
QWidget* noteSection(ScoreEditorController& editor, PaletteKey* muteKey, QWidget* link, QWidget* grace,
                     QWidget* parent);
// The time signature from the first target measure on.
QWidget* signaturePalette(ScoreEditorController& editor, DefaultsStore* defaults, QWidget* parent);
// The editor bar's tuning, key and opening signature.
QWidget* headerPickers(ScoreEditorController& editor, QWidget* parent);
// A click on the title opens the sheet of the title and credits; so does the action returned.
std::function<void()> openHeaderSheetFrom(QLabel* title, ScoreEditorController& editor);

} // namespace EditorPickers

} // namespace qv
