#pragma once

#include <QWidget>

#include <cstddef>

class QLabel;

namespace qv {

class BrandButton;
class DefaultsStore;
class ScoreEditorController;
class ScoreExportButton;

// The closing group of an editor's bar: the song-form sections (from the first section on,
// with their count), the lyrics with their line count, export, save (pending while there
// are unsaved changes) and the last failure. The host decides what the sections and lyrics
// buttons open. [main thread]
class ScoreFileGroup : public QWidget {
    Q_OBJECT

public:
    // `defaults` keeps the export choices; without it the group has no export button.
    ScoreFileGroup(ScoreEditorController& editor, DefaultsStore* defaults, QWidget* parent = nullptr);

    BrandButton* sectionsButton() const { return sections_; }
    BrandButton* lyricsButton() const { return lyrics_; }
    ScoreExportButton* exportButton() const { return export_; }
    BrandButton* saveButton() const { return save_; }
    QLabel* errorLine() const { return error_; }

    void refresh();

signals:
    void sectionsRequested();
    void lyricsRequested();

private:
    ScoreEditorController& editor_;
    BrandButton* sections_ = nullptr;
    BrandButton* lyrics_ = nullptr;
    ScoreExportButton* export_ = nullptr;
    BrandButton* save_ = nullptr;
    QLabel* error_ = nullptr;
};

// A label followed by " (count)", or the label alone for a count of 0.
QString countedLabel(const QString& label, std::size_t count);

} // namespace qv
