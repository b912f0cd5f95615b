#pragma once

#include "QuorvalenModels/Storage/Uuid.h"

#include <QWidget>

#include <functional>

namespace qv {

class BackingDropdown;
class BackingSession;
class BackingStyleMenu;
class SongEditorController;
class TempoField;

// The song-wide settings of a library song in one wrapping row of ruled groups: style (with
// its templates), keys instrument, key as a transposition of the written key, tempo, meter
// and bass line, with the song's own line when it plays one. Each change is one undoable
// edit of the draft. [main thread]
class SongSettingsRow : public QWidget {
    Q_OBJECT

public:
    // `lineSession` holds the draft's song for the song's own bass line; none: no line
    // controls. `openBassLine` opens the bass-line editor on a line; none: the line's edit
    // button opens nothing.
    SongSettingsRow(SongEditorController& controller, BackingSession* lineSession,
                    std::function<void(const Uuid&)> openBassLine = {}, QWidget* parent = nullptr);

    BackingStyleMenu* styleMenu() const { return style_; }
    BackingDropdown* keysMenu() const { return keys_; }
    BackingDropdown* keyMenu() const { return key_; }
    BackingDropdown* meterMenu() const { return meter_; }
    BackingDropdown* bassMenu() const { return bass_; }
    TempoField* tempoField() const { return tempo_; }
    QWidget* lineControls() const { return lineControls_; }
    // Steps the transposition by -1 or +1 as the two buttons do.
    void stepTransposition(int step);

private:
    void refresh();
    QWidget* keyGroup();
    QWidget* tempoGroup();
    QWidget* bassGroup(BackingSession* lineSession, std::function<void(const Uuid&)> openBassLine);

    SongEditorController& controller_;
    BackingStyleMenu* style_ = nullptr;
    BackingDropdown* keys_ = nullptr;
    BackingDropdown* key_ = nullptr;
    BackingDropdown* meter_ = nullptr;
    BackingDropdown* bass_ = nullptr;
    TempoField* tempo_ = nullptr;
    QWidget* lineControls_ = nullptr;
};

} // namespace qv
