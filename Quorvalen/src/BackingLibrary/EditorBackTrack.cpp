#include "BackingLibrary/EditorBackTrack.h"

#include "Backing/BackingSession.h"
#include "Backing/BackingSongLibrary.h"
#include "Backing/BassLineStore.h"
#include "BackingLibrary/BridgeButtons.h"
#include "BackingLibrary/UnsavedSongQuestion.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "Shell/Navigation/Navigator.h"
#include "Shell/Windows/WindowManager.h"

#include <QuorvalenBacking/Keys/KeysInstrument.h>

#include <QApplication>

namespace qv {

QWidget* makeEditorBackTrackButton(ScoreEditorController& editor, WindowManager& windows, QWidget* parent)
{
    // The new song takes the style and keys of the band that plays now.
    auto band = [] {
        const BackingSession& session = BackingSession::shared();
        return bridge::Band{session.style().id, std::string(rawValue(session.keys()))};
    };
    auto* button = new ScoreToBackTrackButton(
        BackingSongLibrary::shared(), BackingBassLineStore::shared().library(), band, nullptr, parent);
    button->setScore(editor.score());
    QObject::connect(&editor, &ScoreEditorController::changed, button,
                     [button, &editor] { button->setScore(editor.score()); });
    // Taking the new song asks first, as every other load does, when the Backing tab holds
    // unsaved edits.
    auto question = std::make_shared<UnsavedSongDialog>(button);
    QObject::connect(button, &ScoreToBackTrackButton::songMade, button,
                     [&windows, question](const BackingSong& song) {
                         if (!playMadeSong(BackingSession::shared(), *question, song))
                             return;
                         if (QWidget* main = windows.openWindow(QStringLiteral("main")))
                             main->activateWindow();
                         Navigator::shared().requestTab(AppTab::backing);
                     });
    return button;
}

} // namespace qv
