#pragma once

#include "ScoreExport/ScoreExportFormat.h"

#include "QuorvalenModels/Score/Score.h"

#include <QDialog>

#include <map>

class QAbstractButton;
class QCheckBox;
class QWidget;

namespace qv {

class DefaultsStore;
class ScorePagePreview;
class StoredDisplay;

/// The sheet in which the user chooses how a score is exported: one row per format; the
/// four file formats export at once, the PDF row opens the page settings, a lyrics
/// switch and one button per notation display, with a live preview of the first page
/// beside them. The page settings are remembered as soon as they change. The sheet
/// reports the choice and never closes itself. [main thread]
class ScoreExportSheet : public QDialog {
    Q_OBJECT

public:
    static constexpr int columnWidth = 520;
    static constexpr int previewWidth = 300;

    ScoreExportSheet(const Score& score, DefaultsStore& defaults, QWidget* parent = nullptr);

    /// A newer version of the score (saved while the sheet is open): the preview follows.
    void setScore(const Score& score);

    /// The stored page settings, with the drum choice when the score has drum hits.
    PDFLayout layout() const;
    bool isPDFExpanded() const { return pdfExpanded_; }

    QAbstractButton* formatRow(ScoreExportFormat format) const { return rows_.at(format); }
    QAbstractButton* displayButton(TranscriptionDisplay display) const { return displays_.at(display); }
    QCheckBox* drumsToggle() const { return includeDrums_; }
    QCheckBox* printsDrumsToggle() const { return printsDrums_; }
    QCheckBox* lyricsToggle() const { return includeLyrics_; }
    QAbstractButton* cancelButton() const { return cancel_; }
    ScorePagePreview* preview() const { return preview_; }

    /// Sets a page setting as its control does.
    void choosePerLine(int perLine);
    void chooseSize(PDFLayout::Size size);
    void choosePaper(PDFLayout::Paper paper);

signals:
    void committed(const ScoreExportRequest& request);
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeFormatRow(ScoreExportFormat format);
    QWidget* makePDFSection();
    void choose(ScoreExportFormat format);
    void commitPDF(TranscriptionDisplay display);
    void setPDFExpanded(bool expanded);
    void storeLayout(const PDFLayout& layout);
    void refreshPreview();

    Score score_;
    DefaultsStore& defaults_;
    StoredDisplay* screenDisplay_;
    bool pdfExpanded_ = false;
    std::map<ScoreExportFormat, QAbstractButton*> rows_;
    std::map<TranscriptionDisplay, QAbstractButton*> displays_;
    QCheckBox* includeDrums_ = nullptr;
    QCheckBox* printsDrums_ = nullptr;
    QCheckBox* includeLyrics_ = nullptr;
    QAbstractButton* cancel_ = nullptr;
    QWidget* pdfSection_ = nullptr;
    QWidget* previewColumn_ = nullptr;
    ScorePagePreview* preview_ = nullptr;
};

} // namespace qv
