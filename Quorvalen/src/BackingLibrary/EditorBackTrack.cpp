#include "BackingLibrary/EditorBackTrack.h"

#include "Backing/BackingSession.h"
#include "Backing/BackingSongLibrary.h"
#include "Backing/BassLineStore.h"
#include "BackingLibrary/BridgeButtons.h"
#include "ScoreEditor/ScoreEditorView.h"
#include "Shell/Navigation/Navigator.h"
#include "Shell/Windows/WindowManager.h"

#include <QuorvalenBacking/Keys/KeysInstrument.h>

#include <QApplication>

namespace qv {

QWidget* makeEditorBackTrackButton(ScoreEditorView& editor, WindowManager& windows, QWidget* parent)
{
    // The new song takes the style and keys of the band that plays now.
    auto band = [] {
        const BackingSession& session = BackingSession::shared();
        return bridge::Band{session.style().id, std::string(rawValue(session.keys()))};
    };
    auto* button = new ScoreToBackTrackButton(BackingSongLibrary::shared(), BackingBassLineStore::shared().library(), band, nullptr, parent);
    button->setScore(editor.score());
    QObject::connect(&editor, &ScoreEditorView::changed, button, [button, &editor] { button->setScore(editor.score()); });
    QObject::connect(button, &ScoreToBackTrackButton::songMade, button, [&windows](const BackingSong& song) {
        BackingSession::shared().loadSong(song);
        if (QWidget* main = windows.openWindow(QStringLiteral("main")))
            main->activateWindow();
        Navigator::shared().requestTab(AppTab::backing);
    });
    return button;
}

} // namespace qv
