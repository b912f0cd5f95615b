/*
 * Builds the export dialog once from a copy of the score and turns clicks into a request signal.
 * The PDF row is different: it toggles a section and a preview column that are built up front and
 * kept hidden. Page settings live in the defaults store, not in the dialog, so a changed control
 * writes there first and the preview then reads them back. Drum and lyric choices stay in their
 * check boxes, which exist only if the score given at construction has such content, hence the
 * null tests where they are read.
 */
#include "ScoreExport/ScoreExportSheet.h"

#include "Notation/StoredDisplay.h"
#include "ScoreExport/ExportRowButton.h"
#include "ScoreExport/ScorePagePreview.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenModels/Engraving/DrumVisibility.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/HoverReporter.h"
#include "Shell/Views/ScreenBoundScroll.h"
#include "Shell/Views/TokenColor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int sectionIndent = 28;

const char* symbol(ScoreExportFormat format)
{
    switch (format) {
    case ScoreExportFormat::quorValen:
        return "music.note.list";
    case ScoreExportFormat::musicXML:
        return "doc.richtext";
    case ScoreExportFormat::midi:
        return "pianokeys";
    case ScoreExportFormat::ascii:
        return "text.alignleft";
    case ScoreExportFormat::pdf:
        return "doc.text";
    }
    return "";
}

const char* helpKey(ScoreExportFormat format)
{
    switch (format) {
    case ScoreExportFormat::quorValen:
        return "scores.export.quorvalen.help";
    case ScoreExportFormat::musicXML:
        return "scores.export.musicxml.help";
    case ScoreExportFormat::midi:
        return "scores.export.midi.help";
    case ScoreExportFormat::ascii:
        return "scores.export.ascii.help";
    case ScoreExportFormat::pdf:
        return "scores.export.pdf.help";
    }
    return "";
}

// The ASCII topic ends in "text", so topics cannot be derived from rawValue.
QString topic(ScoreExportFormat format)
{
    switch (format) {
    case ScoreExportFormat::quorValen:
        return QStringLiteral("guide.partitions.export.quorvalen");
    case ScoreExportFormat::musicXML:
        return QStringLiteral("guide.partitions.export.musicxml");
    case ScoreExportFormat::midi:
        return QStringLiteral("guide.partitions.export.midi");
    case ScoreExportFormat::ascii:
        return QStringLiteral("guide.partitions.export.text");
    case ScoreExportFormat::pdf:
        return QStringLiteral("guide.partitions.export.pdf");
    }
    return {};
}

void reportHover(QWidget* widget, const QString& key)
{
    HoverReporter::attach(widget, key, [](bool entered, const QString& topic) {
        QuickHelp::shared().hoverChanged(entered, topic);
    });
}

void tint(QLabel* label, const BrandColor& color)
{
    keepTokenColor(*label, QPalette::WindowText, color);
}

QCheckBox* checkbox(const QString& text, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    QFont font = BrandType::font(BrandType::caption());
    font.setWeight(QFont::DemiBold);
    box->setFont(font);
    box->setChecked(checked);
    return box;
}

// 8 is shown under the automatic label; another count, such as 4, is shown as its number.
QString perLineTitle(int perLine)
{
    return perLine == 8 ? localized("pdf.layout.auto") : QString::number(perLine);
}

} // namespace

// Keeps its own copy of the score but a reference to the defaults, which must outlive the sheet.
// The notation display is connected before the preview exists; a change arriving then does
// nothing, because refreshPreview first tests pdfExpanded_, still false.
ScoreExportSheet::ScoreExportSheet(const Score& score, DefaultsStore& defaults, QWidget* parent)
    : QDialog(parent), score_(score), defaults_(defaults),
      screenDisplay_(new StoredDisplay(&defaults, TranscriptionDisplay::both, this))
{
    // The preview shows the notation of the screen, as chosen in any window meanwhile.
    connect(screenDisplay_, &StoredDisplay::changed, this, &ScoreExportSheet::refreshPreview);
    setWindowTitle(localized("scores.export"));
    // The sheet takes the size of its content, and scrolls where the screen is smaller.
    auto* body = new QWidget;
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSizeConstraint(QLayout::SetFixedSize);
    frame->addWidget(new ScreenBoundScroll(body, this));
    auto* outer = new QHBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* columnWidget = new QWidget(body);
    columnWidget->setFixedWidth(columnWidth);
    auto* column = new QVBoxLayout(columnWidget);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    auto* title = new QLabel(localized("scores.export"), columnWidget);
    title->setFont(BrandType::textFont(BrandType::sectionTitle()));
    column->addWidget(title);
    auto* header = new QLabel(localized("scores.export.section.format").toUpper(), columnWidget);
    // The visible text is in capitals, so screen readers are given the title in its ordinary case.
    header->setAccessibleName(localized("scores.export.section.format"));
    header->setFont(BrandType::font(10, QFont::Bold));
    tint(header, BrandColor::textSecondary());
    column->addWidget(header);
    // Without drum hits there is no box and includeDrums_ stays null, which choose reads as no
    // drums.
    if (!score_.drums.empty()) {
        includeDrums_ = checkbox(localized("scores.export.drums"), false, columnWidget);
        includeDrums_->setContentsMargins(12, 0, 12, 0);
        column->addWidget(includeDrums_);
    }
    auto* rows = new QVBoxLayout;
    rows->setSpacing(4);
    for (const ScoreExportFormat format : allScoreExportFormats) {
        rows->addWidget(makeFormatRow(format));
        if (format == ScoreExportFormat::pdf)
            rows->addWidget(makePDFSection());
    }
    column->addLayout(rows);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(localized("scores.cancel"), columnWidget);
    cancel_ = cancel;
    connect(cancel, &QPushButton::clicked, this, &ScoreExportSheet::cancelled);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    column->addStretch(1);
    outer->addWidget(columnWidget, 0, Qt::AlignTop);

    previewColumn_ = new QWidget(body);
    auto* previewLayout = new QVBoxLayout(previewColumn_);
    previewLayout->setContentsMargins(20, 20, 20, 20);
    preview_ = new ScorePagePreview(score_, previewWidth, previewColumn_);
    previewLayout->addWidget(preview_);
    previewLayout->addStretch(1);
    outer->addWidget(previewColumn_, 0, Qt::AlignTop);
    previewColumn_->hide();

    setAutoFillBackground(true);
    keepTokenColor(*this, QPalette::Window, BrandColor::editor());
}

// Creates one row and records it in rows_, from which formatRow and setPDFExpanded fetch it with
// at(), which throws for a format that has no row.
QWidget* ScoreExportSheet::makeFormatRow(ScoreExportFormat format)
{
    auto* row =
        new ExportRowButton(symbol(format), 14, displayName(format), QLatin1Char('.') + fileExtension(format),
                            localized(helpKey(format)), this);
    // An empty score has nothing to export, so its rows, PDF included, cannot be clicked.
    row->setEnabled(!score_.isEmpty());
    if (format == ScoreExportFormat::pdf) {
        row->setDisclosure(false, localized("a11y.collapsed"));
    }
    reportHover(row, topic(format));
    connect(row, &QPushButton::clicked, this, [this, format] { choose(format); });
    rows_[format] = row;
    return row;
}

// Fills the section from top to bottom and returns it hidden. The stored settings are read once
// here to preselect the segments; later changes go through the choose methods.
QWidget* ScoreExportSheet::makePDFSection()
{
    pdfSection_ = new QWidget(this);
    auto* section = new QVBoxLayout(pdfSection_);
    section->setContentsMargins(sectionIndent, 0, 0, 0);
    section->setSpacing(4);

    auto* options = new QWidget(pdfSection_);
    auto* optionRows = new QVBoxLayout(options);
    optionRows->setContentsMargins(12, 6, 12, 6);
    optionRows->setSpacing(10);
    reportHover(options, QStringLiteral("guide.partitions.export.pdf"));
    const PDFLayout stored = PDFLayout::stored(defaults_);
    // Captures by reference, which holds because it is called only while this method runs.
    const auto addOption = [&](const char* key, std::vector<BrandSegment::Option> choices, QVariant selection,
                               const std::function<void(const QVariant&)>& apply) {
        auto* line = new QHBoxLayout;
        line->setSpacing(10);
        auto* label = new QLabel(BrandType::styledText(BrandType::label(), localized(key)), options);
        label->setFont(BrandType::textFont(BrandType::label()));
        label->setWordWrap(true);
        label->setFixedWidth(130);
        tint(label, BrandColor::textTertiary());
        auto* segment = new BrandSegment(QString(), choices, selection, options);
        // The handler outlives this method, so it holds the segment pointer and the apply function
        // by value.
        connect(segment, &BrandSegment::selected, this, [segment, apply](const QVariant& option) {
            segment->setSelection(option);
            apply(option);
        });
        line->addWidget(label);
        line->addWidget(segment);
        line->addStretch(1);
        optionRows->addLayout(line);
    };
    std::vector<BrandSegment::Option> perLine;
    for (const int count : pdfPerLineChoices)
        perLine.push_back({count, perLineTitle(count)});
    addOption("pdf.layout.perLine", perLine, stored.maximumPerLine,
              [this](const QVariant& option) { choosePerLine(option.toInt()); });
    std::vector<BrandSegment::Option> sizes;
    // Enum values travel as ints in the QVariant, for the choices and the selection alike, and the
    // handler casts them back.
    for (const PDFLayout::Size size : allPDFSizes)
        sizes.push_back({int(size), localized(labelKey(size))});
    addOption("pdf.layout.size", sizes, int(stored.size),
              [this](const QVariant& option) { chooseSize(PDFLayout::Size(option.toInt())); });
    std::vector<BrandSegment::Option> papers;
    for (const PDFLayout::Paper paper : allPDFPapers)
        papers.push_back({int(paper), localized(labelKey(paper))});
    addOption("pdf.layout.paper", papers, int(stored.paper),
              [this](const QVariant& option) { choosePaper(PDFLayout::Paper(option.toInt())); });
    if (!score_.drums.empty()) {
        // Starts from the drum visibility setting, but toggling it stores nothing here: it redraws
        // the preview, and layout() reads the box.
        printsDrums_ = checkbox(localized("pdf.layout.drums"), DrumVisibility::drumsAreVisible(), options);
        connect(printsDrums_, &QCheckBox::toggled, this, &ScoreExportSheet::refreshPreview);
        optionRows->addWidget(printsDrums_);
    }
    auto* note = new QLabel(localized("pdf.layout.note"), options);
    note->setFont(BrandType::font(10, QFont::Normal));
    note->setWordWrap(true);
    tint(note, BrandColor::textTertiary());
    optionRows->addWidget(note);
    section->addWidget(options);

    // With no lyric lines the box is left out and includeLyrics_ stays null. refreshPreview and
    // commitPDF read that as lyrics on, so lines that a later setScore brings are still asked for.
    if (!score_.lyrics.lines().empty()) {
        // The line count stands beside the label, smaller and fainter.
        auto* lyricsRow = new QWidget(pdfSection_);
        auto* lyricsLine = new QHBoxLayout(lyricsRow);
        lyricsLine->setContentsMargins(12, 5, 12, 5);
        lyricsLine->setSpacing(6);
        includeLyrics_ = checkbox(localized("scores.lyrics"), true, lyricsRow);
        auto* count = new QLabel(QStringLiteral("(%1)").arg(score_.lyrics.lines().size()), lyricsRow);
        count->setFont(BrandType::monospacedDigits(BrandType::font(10, QFont::Normal)));
        tint(count, BrandColor::textSecondary());
        lyricsLine->addWidget(includeLyrics_);
        lyricsLine->addWidget(count);
        lyricsLine->addStretch(1);
        connect(includeLyrics_, &QCheckBox::toggled, this, &ScoreExportSheet::refreshPreview);
        section->addWidget(lyricsRow);
    }
    for (const TranscriptionDisplay display : allTranscriptionDisplays) {
        auto* button = new ExportRowButton("arrow.turn.down.right", 10, localized(labelKey(display)),
                                           QString(), QString(), pdfSection_);
        reportHover(button, QStringLiteral("guide.partitions.export.pdf"));
        connect(button, &QPushButton::clicked, this, [this, display] { commitPDF(display); });
        displays_[display] = button;
        section->addWidget(button);
    }
    pdfSection_->hide();
    return pdfSection_;
}

// While the PDF section is closed the redraw is skipped; opening the section later draws the new
// score.
void ScoreExportSheet::setScore(const Score& score)
{
    score_ = score;
    refreshPreview();
}

PDFLayout ScoreExportSheet::layout() const
{
    // Starts from the defaults, so it reflects the last stored change. Without drum hits the
    // stored drum value passes through untouched.
    PDFLayout layout = PDFLayout::stored(defaults_);
    // The box can be missing even with drums: it is made at construction, and setScore may bring
    // the first hits later. The layout then says no drums.
    if (!score_.drums.empty())
        layout.drums = printsDrums_ != nullptr && printsDrums_->isChecked();
    return layout;
}

void ScoreExportSheet::choose(ScoreExportFormat format)
{
    if (format == ScoreExportFormat::pdf) {
        setPDFExpanded(!pdfExpanded_);
        return;
    }
    // Display, lyrics and layout are fillers, as these formats do not read them. The drum value
    // can also go along with ASCII or the Quorvalen format, where exportBytes makes no use of it.
    emit committed(
        {format, TranscriptionDisplay::both, true, includeDrums_ && includeDrums_->isChecked(), PDFLayout{}});
}

void ScoreExportSheet::commitPDF(TranscriptionDisplay display)
{
    // The request's own drum flag serves MusicXML and MIDI, so it is false; the drum choice for
    // paper travels inside layout().
    emit committed(
        {ScoreExportFormat::pdf, display, !includeLyrics_ || includeLyrics_->isChecked(), false, layout()});
}

void ScoreExportSheet::setPDFExpanded(bool expanded)
{
    // Set before the redraw below, because refreshPreview tests it.
    pdfExpanded_ = expanded;
    // The cast holds because makeFormatRow alone fills rows_, with ExportRowButtons.
    auto* row = static_cast<ExportRowButton*>(rows_.at(ScoreExportFormat::pdf));
    row->setDisclosure(expanded, localized(expanded ? "a11y.expanded" : "a11y.collapsed"));
    row->setHighlighted(expanded);
    pdfSection_->setVisible(expanded);
    previewColumn_->setVisible(expanded);
    // Changes made while the section was closed were not drawn, so opening it catches up.
    if (expanded)
        refreshPreview();
}

// Reads the stored layout afresh and changes one field, so the other settings keep their latest
// stored values. chooseSize and choosePaper work alike.
void ScoreExportSheet::choosePerLine(int perLine)
{
    PDFLayout stored = PDFLayout::stored(defaults_);
    stored.maximumPerLine = perLine;
    storeLayout(stored);
}

void ScoreExportSheet::chooseSize(PDFLayout::Size size)
{
    PDFLayout stored = PDFLayout::stored(defaults_);
    stored.size = size;
    storeLayout(stored);
}

void ScoreExportSheet::choosePaper(PDFLayout::Paper paper)
{
    PDFLayout stored = PDFLayout::stored(defaults_);
    stored.paper = paper;
    storeLayout(stored);
}

// Storing must come first: refreshPreview gets its layout from the defaults, so the other order
// would draw the previous settings.
void ScoreExportSheet::storeLayout(const PDFLayout& layout)
{
    PDFLayout::store(defaults_, layout);
    refreshPreview();
}

// Does nothing while the PDF section is closed, so signals may call it at any time. The notation
// is the screen's, since a display button commits at once and leaves no choice to preview.
void ScoreExportSheet::refreshPreview()
{
    if (pdfExpanded_)
        preview_->setInputs(score_, layout(), screenDisplay_->value(),
                            !includeLyrics_ || includeLyrics_->isChecked());
}

// QDialog answers Escape by rejecting, which hides the dialog. The key is taken here and reported
// instead, leaving the closing to whoever listens.
void ScoreExportSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        emit cancelled();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace qv
