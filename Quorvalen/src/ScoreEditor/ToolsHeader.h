#pragma once

#include "ScoreEditor/GroupRow.h"

class QLabel;

namespace qv {

class BrandToggle;
class ScoreEditorView;
class ToolPanelHost;

// The second header row of the editor: the score's title and byline, the toggles of the
// palette and fretboard panels, and the saved status. [main thread]
class ToolsHeader : public GroupRow {
    Q_OBJECT

public:
    ToolsHeader(ScoreEditorView& editor, ToolPanelHost& palettes, ToolPanelHost& fretboards,
                QWidget* parent = nullptr);

    QLabel* title() const { return title_; }
    BrandToggle* paletteToggle() const { return paletteToggle_; }
    BrandToggle* fretboardToggle() const { return fretboardToggle_; }
    QLabel* savedStatus() const { return saved_; }
    BrandToggle* lyricsButton() const { return lyricsButton_; }
    BrandToggle* gridButton() const { return gridButton_; }

private:
    BrandToggle* panelToggle(const char* symbol, const char* titleKey, ToolPanelHost& host);
    void refresh();

    ScoreEditorView& editor_;
    QLabel* title_ = nullptr;
    BrandToggle* paletteToggle_ = nullptr;
    BrandToggle* fretboardToggle_ = nullptr;
    QLabel* saved_ = nullptr;
    BrandToggle* lyricsButton_ = nullptr;
    BrandToggle* gridButton_ = nullptr;
};

} // namespace qv
