/*
 * Builds picker widgets for the score editor and ties them to one ScoreEditorController in both
 * directions. A choice made in a picker runs a callback that calls the controller, and the
 * controller's changed signal runs a refresh that reads its state back into the pickers. The
 * callbacks hold the controller by reference, so it has to outlive their use. The header sheet
 * stands apart: it takes the title and credits once, when it opens, and hands them back when it is
 * accepted.
 */
#include "ScoreEditor/EditorPickers.h"

#include "ScoreEditor/ScoreEditorController.h"
#include "ScorePickers/ArticulationPicker.h"
#include "ScorePickers/BendPicker.h"
#include "ScorePickers/KeyTuningPickers.h"
#include "ScorePickers/NoteKeyPickers.h"
#include "ScorePickers/ScoreHeaderSheet.h"
#include "ScorePickers/SignaturePalette.h"
#include "ScorePickers/TimeSignaturePicker.h"
#include "ScoreWidgets/PaletteKey.h"
#include "Shell/Views/QuickHelpHover.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace qv::EditorPickers {

namespace {

// Opens the header sheet on a click of the label it watches.
class HeaderSheetOpener final : public QObject {
public:
    // Owned by the label, so the filter lives as long as the label it watches and needs no
    // separate cleanup.
    HeaderSheetOpener(QLabel* title, ScoreEditorController& editor)
        : QObject(title), title_(title), editor_(editor)
    {
        title->installEventFilter(this);
        title->setCursor(Qt::PointingHandCursor);
    }

    void open()
    {
        // The sheet never closes itself: the editor closes it on either answer.
        auto handle = std::make_shared<QPointer<ScoreHeaderSheet>>();
        // The callbacks need a pointer to a sheet that does not exist until the constructor
        // returns, so they share a handle that is filled in afterwards. The handle holds a
        // QPointer, not the sheet itself: it keeps nothing alive and turns null once the sheet is
        // deleted.
        auto* sheet = new ScoreHeaderSheet(
            QString::fromStdString(editor_.score().title), editor_.score().credits,
            [handle, &editor = editor_](const QString& title, const ScoreCredits& credits) {
                // With WA_DeleteOnClose, done() hides the dialog and leaves its deletion to the
                // event loop, so this callback can still finish its commit.
                if (*handle)
                    (*handle)->done(QDialog::Accepted);
                editor.commitHeader(title, credits);
            },
            [handle] {
                if (*handle)
                    (*handle)->done(QDialog::Rejected);
            },
            title_->window());
        *handle = sheet;
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
    }

protected:
    // Acts on the release of the left button and swallows it; other events, and other buttons, go
    // on to the label as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == title_ && event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            open();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel* title_;
    ScoreEditorController& editor_;
};

} // namespace

// Reparents `link` and `grace` into the section, which then owns them and deletes them with
// itself. The returned section already shows the controller's current state.
QWidget* noteSection(ScoreEditorController& editor, PaletteKey* muteKey, QWidget* link, QWidget* grace,
                     QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Made, or moved in, from top to bottom: a screen reader and the Tab key meet the pickers
    // in the order they stand.
    auto* techniques = new TechniquePicker(
        muteKey, [&editor](PlayingTechniques technique, bool on) { editor.applyTechnique(technique, on); },
        section);
    auto* articulation = new ArticulationPicker(
        [&editor](const Articulation& chosen) { editor.applyArticulation(chosen); }, section);
    link->setParent(section);
    auto* bend =
        new BendPicker([&editor](const std::optional<Bend>& chosen) { editor.applyBend(chosen); }, section);
    grace->setParent(section);
    auto* dynamic = new DynamicPicker(
        [&editor](const std::optional<Dynamic>& chosen) { editor.applyDynamic(chosen); }, section);
    column->addWidget(techniques);
    column->addWidget(articulation);
    column->addWidget(link);
    column->addWidget(bend);
    column->addWidget(grace);
    column->addWidget(dynamic);
    // Copies the picker pointers but refers to the controller. Reading everything back from it
    // means a picker shows what the selection now holds, not merely what was last clicked.
    const auto refresh = [=, &editor] {
        const bool enabled = editor.hasPitchedSelection();
        techniques->setState(editor.commonTechniques(), enabled);
        articulation->setCurrent(editor.commonArticulation());
        articulation->setEnabled(enabled);
        bend->setCurrent(editor.commonBend());
        bend->setEnabled(enabled);
        dynamic->setState(editor.selectionDynamic(), enabled);
    };
    // The section is the connection's context object, so Qt drops the connection when the section
    // is destroyed and the copied pointers are not used after that.
    QObject::connect(&editor, &ScoreEditorController::changed, section, refresh);
    // The signal reports later changes; this first call fills the pickers before they are shown.
    refresh();
    return section;
}

QWidget* signaturePalette(ScoreEditorController& editor, DefaultsStore* defaults, QWidget* parent)
{
    // The palette passes back the measure along with the signature, so the edit goes to the
    // measure the palette names, not to one looked up again at the click.
    auto* palette = new SignaturePalette(
        [&editor](const TimeSignature& signature, std::int64_t measure) {
            editor.applyTimeSignature(signature, measure);
        },
        defaults, parent);
    const auto refresh = [palette, &editor] {
        // Takes the lower bound of the target range: with measures 5 to 8 as targets, the palette
        // is given 5.
        palette->setScore(editor.score(), editor.targetMeasures().lower);
    };
    QObject::connect(&editor, &ScoreEditorController::changed, palette, refresh);
    refresh();
    return palette;
}

// These pickers get a pair of functions, one to read the value and one to choose it. A refresh
// therefore passes no state: it tells the picker to refresh, and the value comes through its
// reader.
QWidget* headerPickers(ScoreEditorController& editor, QWidget* parent)
{
    auto* group = new QWidget(parent);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* tuning = new TuningPicker({[&editor] { return editor.score().tuning(); },
                                     [&editor](const Tuning& chosen) { editor.chooseTuning(chosen); }},
                                    group);
    auto* key = new KeySignaturePicker({[&editor] { return editor.shownKey(); },
                                        [&editor](const KeySignature& chosen) { editor.chooseKey(chosen); }},
                                       group);
    auto* signature = new TimeSignaturePicker(
        {[&editor] { return editor.score().tempo.signature(); },
         [&editor](const TimeSignature& chosen) { editor.chooseOpeningSignature(chosen); }},
        std::nullopt, group);
    reportQuickHelpHover(tuning, "guide.partitions.bar.tuning");
    reportQuickHelpHover(key, "guide.partitions.bar.key");
    reportQuickHelpHover(signature, "guide.partitions.bar.signature");
    row->addWidget(tuning);
    row->addWidget(key);
    row->addWidget(signature);
    // The three pickers are children of `group`, which is also the context object, so the pointers
    // and the connection end together.
    QObject::connect(&editor, &ScoreEditorController::changed, group, [=] {
        tuning->refresh();
        key->refresh();
        signature->refresh();
    });
    return group;
}

std::function<void()> openHeaderSheetFrom(QLabel* title, ScoreEditorController& editor)
{
    // The title owns the opener, while the returned action may be kept longer. Once the title is
    // gone the QPointer is null and the action does nothing.
    QPointer<HeaderSheetOpener> opener = new HeaderSheetOpener(title, editor);
    return [opener] {
        if (opener)
            opener->open();
    };
}

} // namespace qv::EditorPickers
