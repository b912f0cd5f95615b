/*
 * Opens the lyrics and grid sheets on the editor's present values and routes their answers back.
 * Both go through one template, which supplies the closing function that the sheet's save and
 * cancel callbacks call.
 */
#include "ScoreEditor/EditorSheets.h"

#include "ScoreEditor/ScoreEditorController.h"
#include "ScorePanels/HarmonicGridSheet.h"
#include "ScorePanels/LyricsSheet.h"

#include "QuorvalenModels/Score/MeasureMap.h"

#include <QPointer>

#include <memory>

namespace qv::EditorSheets {

namespace {

// The sheet closes itself only through its caller: these close the dialog once the
// editor has what Save gave it.
template <typename Sheet, typename Make> void openSheet(QWidget* parent, Make make)
{
    // Shared because `close` is copied into the sheet's callbacks before the sheet exists. It is
    // empty until `make` returns and null again after the sheet is deleted; in both cases `close`
    // does nothing.
    auto holder = std::make_shared<QPointer<QDialog>>();
    auto close = [holder](bool saved) {
        if (*holder == nullptr)
            return;
        if (saved)
            (*holder)->accept();
        else
            (*holder)->reject();
    };
    Sheet* sheet = make(close);
    *holder = sheet;
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    sheet->open();
}

} // namespace

void openLyrics(ScoreEditorController& editor, QWidget* parent)
{
    // The outer lambda runs before openSheet returns, so it may capture by reference. The inner
    // ones outlive this call and therefore copy `close`, keeping a reference to the editor alone.
    openSheet<LyricsSheet>(parent, [&](auto close) {
        return new LyricsSheet(
            editor.score().lyrics, editor.measureCount(),
            [&editor, close](const Lyrics& lyrics) {
                editor.commitLyrics(lyrics);
                close(true);
            },
            [close] { close(false); }, parent);
    });
}

// Without signature changes `beatsOf` stays an empty function, and the opening signature's beats
// stand alone. Otherwise it looks up the signature at the given measure in a map captured by
// value, taken when the state was built.
GridSheetText gridState(const ScoreEditorController& editor)
{
    const Score& score = editor.score();
    GridSheetText::BeatsOf beatsOf;
    if (!score.signatureChanges.empty())
        beatsOf = [map = score.measureMap()](std::int64_t m) -> std::int64_t {
            return map.signatureAt(m).beats();
        };
    return {score.grid, score.tempo.signature().beats(), beatsOf, score.keySignature};
}

void openGrid(ScoreEditorController& editor, QWidget* parent)
{
    openSheet<HarmonicGridSheet>(parent, [&](auto close) {
        return new HarmonicGridSheet(
            gridState(editor),
            [&editor, close](const HarmonicGrid& grid) {
                editor.commitGrid(grid);
                close(true);
            },
            [close] { close(false); }, parent);
    });
}

} // namespace qv::EditorSheets
