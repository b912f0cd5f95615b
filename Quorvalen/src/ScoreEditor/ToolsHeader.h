#pragma once

#include "ScoreEditor/GroupRow.h"

#include <functional>

class QLabel;

namespace qv {

class BrandToggle;
class DrumToggle;
class GridPanelHost;
class ScoreEditorController;
class ScoreTitleButton;
class StoredFlag;
class ToolPanelHost;

// The second header row of the editor: the score's title and byline, the toggles of the
// palette, fretboard and grid panels and of the lyric lanes, the sections window, the drum
// line, the backing track and the saved status. [main thread]
class ToolsHeader : public GroupRow {
    Q_OBJECT

public:
    struct Tools {
        ToolPanelHost& palettes;
        ToolPanelHost& fretboards;
        GridPanelHost& grid;
        StoredFlag& lyricsLane;
        StoredFlag& drums;
        // Opens the sections window; none: no sections button.
        std::function<void()> openSections;
        // Made by the window for scores of the shared library only; none: no button.
        QWidget* backTrack = nullptr;
    };

    ToolsHeader(ScoreEditorController& editor, Tools tools, QWidget* parent = nullptr);

    ScoreTitleButton* title() const { return title_; }
    BrandToggle* paletteToggle() const { return paletteToggle_; }
    BrandToggle* fretboardToggle() const { return fretboardToggle_; }
    BrandToggle* gridToggle() const { return gridToggle_; }
    BrandToggle* lyricsToggle() const { return lyricsToggle_; }
    BrandToggle* sectionsButton() const { return sectionsButton_; }
    DrumToggle* drumsToggle() const { return drumsToggle_; }
    QLabel* savedStatus() const { return saved_; }

private:
    BrandToggle* toggle(const char* symbol, bool on, const char* topic);
    BrandToggle* panelToggle(const char* symbol, const char* titleKey, ToolPanelHost& host);
    void refresh();

    ScoreEditorController& editor_;
    ScoreTitleButton* title_ = nullptr;
    BrandToggle* paletteToggle_ = nullptr;
    BrandToggle* fretboardToggle_ = nullptr;
    BrandToggle* gridToggle_ = nullptr;
    BrandToggle* lyricsToggle_ = nullptr;
    BrandToggle* sectionsButton_ = nullptr;
    DrumToggle* drumsToggle_ = nullptr;
    QLabel* saved_ = nullptr;
};

} // namespace qv
