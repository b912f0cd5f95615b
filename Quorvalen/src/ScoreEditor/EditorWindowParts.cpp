#include "ScoreEditor/EditorWindowParts.h"

#include "Notation/EngravingInk.h"
#include "ScoreEditor/EditorPalette.h"
#include "ScoreEditor/EditorPickers.h"
#include "ScoreEditor/FretboardAccessory.h"
#include "ScoreEditor/FretboardEntry.h"
#include "ScoreEditor/ScoreEditorCanvas.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "Shell/Views/AppearancePalette.h"

#include "QuorvalenDesign/InsetPanel.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qv::EditorWindowParts {

QWidget* canvasPanel(ScoreEditorCanvas* canvas, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidget(canvas);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A long score's canvas scrolls from the start: its scroll bar showing when the lines
    // come would narrow the canvas and lay the whole score out again on the main thread.
    if (canvas->editor().score().notes.size() >= ScoreView::backgroundNotes)
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setFocusProxy(canvas);
    auto* panel = new InsetPanel(scroll, 8, 16, 3, EngravingInk::screen().paper, parent);
    keepAppearancePalette(*scroll->verticalScrollBar());
    return panel;
}

QWidget* paletteColumn(ScoreEditorController& editor, DefaultsStore* defaults, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // The palette grows and shrinks as its sections open and close.
    scroll->setWidgetResizable(true);
    auto* padded = new QWidget(scroll);
    auto* padding = new QVBoxLayout(padded);
    padding->setContentsMargins(14, 14, 14, 14);
    padding->addWidget(EditorPickers::signaturePalette(editor, defaults, padded));
    padding->addWidget(new EditorPalette(editor, defaults, padded));
    if (defaults != nullptr)
        padding->addWidget(new EditorMarksPalette(editor, *defaults, padded));
    // The column keeps its content at the top.
    padding->addStretch(1);
    scroll->setWidget(padded);
    // The card or the floating panel shows through, as the scroll area would fill it with
    // the window's colour otherwise.
    padded->setAutoFillBackground(false);
    return scroll;
}

QWidget* fretboard(ScoreEditorController& editor, QWidget* parent)
{
    auto* area = new QWidget(parent);
    auto* column = new QVBoxLayout(area);
    column->setSpacing(0);
    column->addWidget(new FretboardAccessory(editor, area));
    auto* scroll = new QScrollArea(area);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* entry = new FretboardEntry(editor, scroll);
    entry->setContentsMargins(0, 10, 0, 10);
    scroll->setWidget(entry);
    entry->setAutoFillBackground(false);
    scroll->setWidgetResizable(true);
    column->addWidget(scroll, 1);
    return area;
}

int fretboardHeight(const ScoreEditorController& editor)
{
    // The scale palette's row over the neck, and the entry's margins above and below.
    constexpr double accessoryHeight = 30;
    constexpr double entryMargins = 20;
    const auto strings = static_cast<double>(editor.score().tuning().strings.size());
    return static_cast<int>(FretboardEntry::captionHeight + FretboardEntry::stringSpacing * strings
                            + FretboardEntry::fretNumberBand + entryMargins + accessoryHeight);
}

} // namespace qv::EditorWindowParts
